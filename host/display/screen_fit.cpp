#include "host/display/screen_fit.h"

#include <algorithm>

namespace display {

namespace {

// Rounds towards minus infinity, so that the pixel left of the screen's edge is
// -1 and not 0.
int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

ScreenPlacement FitScreen(int width, int height, int screenWidth, int screenHeight) {
    const int scale = std::max(1, std::min(width / screenWidth, height / screenHeight));
    return {scale, (width - screenWidth * scale) / 2, (height - screenHeight * scale) / 2};
}

ScreenPoint ScreenPointAt(const ScreenPlacement& placement, int x, int y, int screenWidth, int screenHeight) {
    return {std::clamp(FloorDivide(x - placement.x, placement.scale), 0, screenWidth - 1),
            std::clamp(FloorDivide(y - placement.y, placement.scale), 0, screenHeight - 1)};
}

}  // namespace display
