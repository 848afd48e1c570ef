// The SDL2 backend: a window that starts at the largest whole-number scale that
// fits the desktop (STYLINK_SCALE overrides) and that the user may resize,
// maximise or, with F11, make full screen: the screen is drawn at the largest
// whole scale that fits, centred on the desk's gray. The window manager's title
// follows the program's title strip ("CAT.PCX - Velumark"), and the window has
// Velumark's icon. The mouse is the pen (left button = tip), the keyboard gives
// DOS key values, the close button asks to quit. The window is presented only
// when the screen or the pointer changed, at most once per display frame, and an
// idle program sleeps on the X connection.
#pragma once

#include <memory>
#include <string>

#include "host/display/display.h"

namespace display {

// Opens the window. Fails, with one line in `why`, when there is no display to open
// it on or SDL cannot create it. The window closes when the backend goes or the
// process ends through dos::Exit, whichever comes first.
std::unique_ptr<Display> OpenSdl(std::string& why);

}  // namespace display
