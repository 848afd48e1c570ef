// The window backend lives in a shared object of its own, velumark-window.so, which
// brings SDL and the X libraries with it; a headless run never loads it and so
// starts without them. The program opens it only when a window is wanted: from
// the folder the executable is in (the build tree), else from ../lib/velumark
// beside its bin folder (an installed program), wherever the prefix is.
#pragma once

#include <memory>
#include <string>

#include "host/display/display.h"

namespace display {

// The one symbol the module exports: it opens the window (see window/sdl.h) and
// hands the backend over, or gives nothing with one line in `why`.
using OpenWindowEntry = Display* (*)(std::string& why);
inline constexpr char kOpenWindowEntry[] = "VelumarkOpenWindow";

// The window backend, opening: the module is loaded and the window opened on a
// thread of their own while the program starts, which takes about as long as the
// window itself. The display keeps what the program tells it until the window is
// there; the first call that needs the window (input, the clock, the clipboard)
// waits for it. When the module is not there or cannot be loaded, or the window
// cannot be opened, that call ends the process with status 2 and one line on
// standard error that says why. The module stays loaded for the life of the
// process: the backend's code is in it. The window closes when the display goes
// or the process ends through dos::Exit, whichever comes first.
std::unique_ptr<Display> OpenWindow();

}  // namespace display
