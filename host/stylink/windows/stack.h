// Where windows lie on the screen: the order of the shown windows and the
// conversion between screen and window coordinates.
#pragma once

#include <cstdint>

#include "host/stylink/graphics/draw.h"

namespace stylink {

struct Platform;

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// The front-most shown window containing the screen point, or 0. Hidden windows
// are never under the pen.
std::uint16_t WindowAt(const Platform& platform, int x, int y);
// The window's rectangle in screen coordinates (record offset 8), shown or not;
// empty for 0 or a handle that is no open window.
gfx::Box WindowRect(const Platform& platform, std::uint16_t window);
// What the window covers of the screen: its rectangle with its frame and title
// strip (what GetWindowRect gives); empty for a handle that is no open window.
gfx::Box CoveredRect(const Platform& platform, std::uint16_t window);
// Screen point to the coordinates of `window`; window 0 keeps screen coordinates.
Point ScreenToWindow(const Platform& platform, std::uint16_t window, Point screen);

}  // namespace stylink
