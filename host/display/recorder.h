// STYLINK_RECORD=FILE: a session written down as it happens, as an input script
// of the headless backend (see script.h), so that replaying it headless gives the
// program the same input at the same clock readings and so the same screen.
#pragma once

#include <memory>
#include <string>

#include "host/display/display.h"

namespace display {

// Wraps `backend`: everything passes through, and each input the program takes
// is written to the file `path` as a script line, after a wait for the time the
// backend's clock moved since the line before (from 0, where the headless clock
// starts). Shift is written as the program reads it. Each line is in the file as
// soon as the program has taken in the input after it, and all of them when the
// process ends. Fails, with one line in `why`, when the file cannot be written.
std::unique_ptr<Display> OpenRecorder(std::unique_ptr<Display> backend, const std::string& path, std::string& why);

}  // namespace display
