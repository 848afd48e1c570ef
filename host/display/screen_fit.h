// Where the screen lies in a window of any size: at the largest whole scale that
// fits (never below 1), centred, the rest of the window left to the desk around
// it; and which screen pixel a point of the window is over. Plain arithmetic, for
// every backend that shows the screen in a surface the user can resize (the SDL
// window, a web page's canvas).
#pragma once

namespace display {

struct ScreenPlacement {
    int scale = 1;  // window pixels a side of one screen pixel
    int x = 0;      // the window point of the screen's top-left corner; negative
    int y = 0;      // when the window is smaller than the screen at scale 1
    friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

// The placement for a window `width` x `height` pixels of a screen `screenWidth`
// x `screenHeight` pixels.
ScreenPlacement FitScreen(int width, int height, int screenWidth, int screenHeight);

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The screen pixel under the window point (x, y), held on the screen: a point on
// the desk, or a drag that left the window, gives the nearest edge pixel.
ScreenPoint ScreenPointAt(const ScreenPlacement& placement, int x, int y, int screenWidth, int screenHeight);

}  // namespace display
