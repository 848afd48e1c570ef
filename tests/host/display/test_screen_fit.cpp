// Fitting the screen into a window of any size, and the pen's way back from a
// window point to the screen pixel under it.
#include <gtest/gtest.h>

#include "host/display/screen_fit.h"

namespace {

using display::FitScreen;
using display::ScreenPlacement;
using display::ScreenPoint;
using display::ScreenPointAt;

// The scale is the smaller whole quotient of the two sides, never under 1, and the space left over
// is halved rounding down: 1279 x 799 leaves 639 and 399, hence 319 and 199. A 600 x 300 window
// keeps scale 1, so its offsets go negative.
TEST(ScreenFit, TheLargestWholeScaleThatFitsCentred) {
    const struct {
        int width, height;
        ScreenPlacement placement;
    } cases[] = {
        {640, 400, {1, 0, 0}},      {1279, 799, {1, 319, 199}},  {1280, 800, {2, 0, 0}},
        {1280, 1024, {2, 0, 112}},  {1920, 1080, {2, 320, 140}}, {1921, 1200, {3, 0, 0}},
        {3840, 2160, {5, 320, 80}}, {2000, 500, {1, 680, 50}},   {600, 300, {1, -20, -50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitScreen(c.width, c.height, 640, 400), c.placement) << c.width << " x " << c.height;
}

// The offset is taken off, the rest divided by the scale, and the result clamped. Thus (-50, 600)
// gives 590 / 3 = 196 down and 0 across, while 1940 would give column 640 and is held at 639.
TEST(ScreenFit, AWindowPointIsTheScreenPixelUnderItHeldOnTheScreen) {
    const ScreenPlacement placement{3, 20, 10};  // 1960 x 1220
    const struct {
        int x, y;
        ScreenPoint screen;
    } cases[] = {
        {20, 10, {0, 0}},     {22, 12, {0, 0}},       {23, 13, {1, 1}},         {19, 9, {0, 0}},
        {0, 0, {0, 0}},       {-50, 600, {0, 196}},   {1939, 1209, {639, 399}}, {1940, 1210, {639, 399}},
        {5000, -3, {639, 0}}, {320, 610, {100, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenPointAt(placement, c.x, c.y, 640, 400), c.screen) << c.x << "," << c.y;
}

}  // namespace
