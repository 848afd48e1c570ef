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

// The window backend: loads the module and opens the window, before the program
// starts, on the one thread the process has: opened on a thread of its own
// while the program started, it took more time than the program's start saved
// (the X libraries read their locale's tables a character at a time, and each
// read takes the file's lock once a second thread exists). When the module is not there or cannot be loaded, or
// the window cannot be opened, it ends the process with status 2 and one line on
// standard error that says why. The module stays loaded for the life of the
// process: the backend's code is in it, and so is what the process's end runs to
// close the window.
std::unique_ptr<Display> OpenWindow();

}  // namespace display
