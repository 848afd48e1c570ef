// Pencil, brush, eraser, spray and hand in the real program, by their pixels.
#include <gtest/gtest.h>

#include "tests/editor/tool_session.h"
#include "tests/support/places.h"

namespace {

using test::kViewHeight, test::kViewWidth, test::kViewX, test::kViewY;
using test::places::Down, test::places::Drag, test::places::Move, test::places::Place, test::places::Tap;

int ViewBlack(const test::Picture& p) { return p.CountBlack(kViewX, kViewY, kViewWidth, kViewHeight); }

TEST(FreehandTools, ATapSetsOnePixelWithThePencilAndOneDotWithTheBrush) {
    const Place at{200, 150};
    const auto pencil = test::RunTools(test::kPencil + Tap(at) + "SHOT\n");
    ASSERT_EQ(pencil.size(), 1u);
    EXPECT_EQ(ViewBlack(pencil[0]), 1);
    EXPECT_TRUE(pencil[0].Black(200, 150));

    // The brush is the tool at start, with pen size 3 and black.
    const auto brush = test::RunTools(Tap(at) + "SHOT\n");
    ASSERT_EQ(brush.size(), 1u);
    EXPECT_EQ(ViewBlack(brush[0]), 9);
    EXPECT_EQ(brush[0].CountBlack(200, 150, 3, 3), 9);
}

TEST(FreehandTools, APencilStrokeStartedOnBlackDrawsWhiteAllAlong) {
    // Find a black pixel of the picture with white ones further along its row.
    int cx = 100;
    while (!test::Noise(cx, 50)) ++cx;
    const int sx = kViewX + cx, sy = kViewY + 50;
    const auto shots = test::RunTools(test::kPencil + Drag({sx, sy}, {sx + 60, sy}) + "SHOT\n", true);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].CountBlack(sx, sy, 61, 1), 0);
    // Everything else in the view is the picture still.
    EXPECT_EQ(test::DiffersFromNoise(shots[0], kViewX, kViewY, 0, 0, kViewWidth, kViewHeight),
              test::NoiseBlack(sx, sy, 61, 1));
}

TEST(FreehandTools, TheEraserClearsSixteenPixelsWideAndKeepsTheChosenPen) {
    // Checkerboard, transparent mode and pen size 5 chosen before erasing.
    const std::string choose = std::string(test::kCheckerWell) + test::kPatternMode + test::PenSize(5);
    const auto shots = test::RunTools(
        choose + test::kEraser + Drag({200, 150}, {260, 150}) + "SHOT\n" + test::kBrush + Tap({300, 300}) + "SHOT\n",
        true);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].CountBlack(200, 150, 76, 16), 0) << "a 16-pixel band from 200 to 275";
    EXPECT_EQ(test::DiffersFromNoise(shots[0], kViewX, kViewY, 0, 0, kViewWidth, kViewHeight),
              test::NoiseBlack(200, 150, 76, 16))
        << "nothing else changed";
    // The brush after it still paints a 5 x 5 checkerboard in transparent mode: the
    // pattern aligns to the window, whose top is at screen y 34.
    int wrong = 0;
    for (int y = 300; y < 305; ++y)
        for (int x = 300; x < 305; ++x) {
            const bool checker = ((x + y - 34) & 1) != 0;
            wrong += shots[1].Black(x, y) != (checker || test::Noise(x - kViewX, y - kViewY));
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(test::Differing(shots[0], shots[1], kViewX, kViewY, kViewWidth, kViewHeight),
              test::Differing(shots[0], shots[1], 300, 300, 5, 5));
}

// The spray's stamp: twelve dots around the pen, the same every time.
constexpr int kStamp[12][2] = {{0, -1}, {1, -3},  {3, -1}, {1, 1},  {2, 2},  {-1, 2},
                               {-3, 0}, {-2, -2}, {4, 3},  {-2, 4}, {1, -5}, {-4, -1}};

TEST(FreehandTools, SprayStampsAgainOnlyTwoPixelsAway) {
    // One pixel per step: stamps at 300, 302 and 304; 301 and 303 add nothing.
    std::string steps = Down({300, 250});
    for (int x = 301; x <= 304; ++x) steps += Move({x, 250});
    const auto shots = test::RunTools(test::kSpray + Tap({300, 200}) + "SHOT\n" + steps + "up\nSHOT\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(ViewBlack(shots[0]), 12);
    for (const auto& d : kStamp) EXPECT_TRUE(shots[0].Black(300 + d[0], 200 + d[1]));
    int stamped = 0;
    for (int y = 240; y < 260; ++y)
        for (int x = 290; x < 320; ++x) {
            bool expected = false;
            for (const int at : {300, 302, 304})
                for (const auto& d : kStamp) expected = expected || (x == at + d[0] && y == 250 + d[1]);
            stamped += expected;
            EXPECT_EQ(shots[1].Black(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(ViewBlack(shots[1]), 12 + stamped);
}

TEST(FreehandTools, SprayAtTheViewsEdgeLosesTheDotsOutside) {
    const Place corner{65, 82};
    const auto shots = test::RunTools(test::kSpray + "SHOT\n" + Tap(corner) + "SHOT\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0);
    int inside = 0;
    for (const auto& d : kStamp) inside += corner.x + d[0] >= kViewX && corner.y + d[1] >= kViewY;
    EXPECT_EQ(ViewBlack(shots[1]), inside);
}

TEST(FreehandTools, TheHandMovesThePictureWithThePenAndStopsAtTheEdge) {
    const struct {
        const char* what;
        std::string pen;
        int originX, originY;
    } cases[] = {
        {"dragged up and left", Drag({300, 200}, {250, 180}), 50, 20},
        {"dragged back part of the way", Drag({300, 200}, {250, 180}) + Drag({250, 180}, {270, 190}), 30, 10},
        {"stops at the top left", Drag({300, 200}, {350, 250}), 0, 0},
        {"stops at the bottom right", Drag({500, 300}, {200, 100}), 640 - kViewWidth, 400 - kViewHeight},
    };
    for (const auto& c : cases) {
        const auto shots = test::RunTools(std::string(test::kHand) + "SHOT\n" + c.pen + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(test::DiffersFromNoise(shots[1], kViewX, kViewY, c.originX, c.originY, kViewWidth, kViewHeight), 0)
            << c.what;
        // The bars' thumbs follow: the vertical bar right of the view, the horizontal one below it.
        const int right = kViewX + kViewWidth, bottom = kViewY + kViewHeight;
        EXPECT_EQ(test::Differing(shots[0], shots[1], right, kViewY, 16, kViewHeight) > 0, c.originY != 0) << c.what;
        EXPECT_EQ(test::Differing(shots[0], shots[1], kViewX, bottom, kViewWidth, 16) > 0, c.originX != 0) << c.what;
    }
}

}  // namespace
