// The window module's one export, which the program looks up by name once it has
// loaded the module (host/display/window_module.h).
#include "host/display/window/sdl.h"
#include "host/display/window_module.h"

extern "C" [[gnu::visibility("default")]] display::Display* VelumarkOpenWindow(std::string& why) {
    static_assert(std::is_same_v<decltype(&VelumarkOpenWindow), display::OpenWindowEntry>);
    return display::OpenSdl(why).release();
}
