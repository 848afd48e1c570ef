#include <cstdlib>
#include <string_view>

#include "host/display/display.h"
#include "host/display/headless.h"

namespace display {

std::unique_ptr<Display> OpenDisplay(std::string& why) {
    const char* name = std::getenv("STYLINK_DISPLAY");
    const std::string_view backend = name ? name : "sdl";
    if (backend == "headless") return OpenHeadless(why);
    if (backend == "sdl") {
        why = "no display could be opened: the SDL backend is not built yet; set STYLINK_DISPLAY=headless to run "
              "without a window";
        return nullptr;
    }
    why = "STYLINK_DISPLAY must be sdl or headless, not \"" + std::string(backend) + "\"";
    return nullptr;
}

}  // namespace display
