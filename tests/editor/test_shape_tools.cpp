// The line and the four shape tools in the real program: the figure follows the
// pen and only the last one stays.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/editor/tool_session.h"
#include "tests/support/places.h"

namespace {

using test::kViewHeight, test::kViewWidth, test::kViewX, test::kViewY;
using test::places::Down, test::places::Drag, test::places::Move, test::places::Place, test::places::Tap;

// Plays scripted pen strokes with the line, rectangle and oval tools and judges the screen
// pictures that come back, one for each SHOT in the script. A script is a string joined from a
// tool's button, a pen size and pen steps in screen coordinates. The tests compare shots with each
// other, count black pixels or measure the area that changed. The brush is the tool at start, so a
// script presses a tool's button before the strokes meant for it.
struct Tool {
    const char* name;
    std::string button;
};
// The tests below pick tools by index, 2 and 4 being the ovals, so the order matters.
const Tool kTools[] = {{"line", test::kLine},
                       {"filled rectangle", test::kFilledRectangle},
                       {"filled oval", test::kFilledOval},
                       {"rectangle", test::kRectangle},
                       {"oval", test::kOval}};

int ViewDiffering(const test::Picture& a, const test::Picture& b) {
    return test::Differing(a, b, kViewX, kViewY, kViewWidth, kViewHeight);
}

TEST(ShapeTools, AWanderingDragLeavesOnlyTheLastFigure) {
    // Across the fixed point and back, and once beyond the view's right edge.
    const Place fixed{300, 200}, last{380, 240};
    // The stops lie in all four directions from the fixed point, so the figure has to flip both
    // ways while it follows the pen.
    const std::string wandering = Down(fixed) + Move({420, 280}) + Move({250, 150}) + Move({320, 120}) +
                                  Move({639, 390}) + Move({280, 260}) + Move(last) + "up\n";
    const std::string direct = Down(fixed) + Move(last) + "up\n";
    for (const Tool& t : kTools) {
        // The first shot comes after the button press, so the palette's new highlight is not
        // counted as a change outside the view. Undo then removes the wandering figure, and the
        // direct one starts from the same picture.
        const auto shots = test::RunTools(
            t.button + "SHOT\n" + wandering + "SHOT\n" + test::kUndo + t.button + direct + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_EQ(ViewDiffering(shots[1], shots[2]), 0) << t.name;
        // Without this check a tool that draws nothing would pass, as the other two shots would be
        // equal.
        EXPECT_GT(ViewDiffering(shots[0], shots[1]), 0) << t.name;
        EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0) << t.name;
    }
}

TEST(ShapeTools, TheFiguresOnABlankCanvas) {
    const int x = 300, y = 150, w = 50, h = 40;
    // Both ends of the drag belong to the figure, so 300 to 349 makes 50 columns; hence the - 1.
    const std::string drag = Drag({x, y}, {x + w - 1, y + h - 1}) + "SHOT\n";
    // Scripts that set no pen size rely on 3, the size at start. The rectangle's hollow is then 44
    // x 34, which leaves 2000 - 1496 = 504 black pixels, and the line's dot is 3 x 3 = 9.
    const struct {
        const char* what;
        std::string script;
        int black;  // in the view, all inside the figure's Rect
    } cases[] = {
        {"a rectangle at pen size 3", std::string(test::kRectangle) + drag, w * h - (w - 6) * (h - 6)},
        {"a filled rectangle whatever the pen size", std::string(test::kFilledRectangle) + test::PenSize(1) + drag,
         w * h},
        {"a tap with the line tool leaves one pen dot", test::kLine + Tap({x, y}) + "SHOT\n", 9},
        {"a tap with the rectangle at pen size 1 leaves one pixel",
         test::kRectangle + test::PenSize(1) + Tap({x, y}) + "SHOT\n", 1},
        {"a tap with the oval at pen size 1 leaves one pixel", test::kOval + test::PenSize(1) + Tap({x, y}) + "SHOT\n",
         1},
    };
    for (const auto& c : cases) {
        const auto shots = test::RunTools(c.script);
        ASSERT_EQ(shots.size(), 1u) << c.what;
        const int view = shots[0].CountBlack(kViewX, kViewY, kViewWidth, kViewHeight);
        EXPECT_EQ(view, c.black) << c.what;
        // Equal counts for the Rect and for the whole view mean that no black lies outside the
        // Rect.
        EXPECT_EQ(shots[0].CountBlack(x, y, w, h), view) << c.what;
    }
}

TEST(ShapeTools, OvalsTouchAllFourSidesOfTheirRect) {
    for (const Tool& t : {kTools[2], kTools[4]}) {
        const auto shots = test::RunTools(t.button + Drag({300, 150}, {349, 189}) + "SHOT\n");
        ASSERT_EQ(shots.size(), 1u);
        const auto& s = shots[0];
        EXPECT_EQ(s.CountBlack(kViewX, kViewY, kViewWidth, kViewHeight), s.CountBlack(300, 150, 50, 40)) << t.name;
        // The sides are checked at rows 150 and 189 and columns 300 and 349. Width and height are
        // even, as an odd size would leave the last row or column empty.
        EXPECT_GT(s.CountBlack(300, 150, 50, 1), 0) << t.name;
        EXPECT_GT(s.CountBlack(300, 189, 50, 1), 0) << t.name;
        EXPECT_GT(s.CountBlack(300, 150, 1, 40), 0) << t.name;
        EXPECT_GT(s.CountBlack(349, 150, 1, 40), 0) << t.name;
        EXPECT_EQ(s.Black(324, 169), t.button == test::kFilledOval) << t.name << ": the middle";
        EXPECT_FALSE(s.Black(300, 150)) << t.name << ": a corner";
    }
}

TEST(ShapeTools, AThickLineEndingAtTheViewsRightEdgeLeavesNoRemains) {
    const int right = kViewX + kViewWidth - 1;
    const Place start{500, 200}, end{right, 250};
    // With pen size 6 at the view's last column, most of the pen hangs over the edge. The detour
    // draws such figures, which must be erased again; the stroke after Undo goes straight to the
    // end, with the line tool still chosen.
    const auto shots =
        test::RunTools(test::kLine + test::PenSize(6) + "SHOT\n" + Down(start) + Move({right, 330}) + Move({639, 250}) +
                       Move(end) + "up\nSHOT\n" + test::kUndo + Down(start) + Move(end) + "up\nSHOT\n");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(ViewDiffering(shots[1], shots[2]), 0);
    EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0);
    // The line may cover columns 500 to right, which is right - 499 of them, and rows 200 to 255:
    // the pen's 6 rows start at 250.
    EXPECT_EQ(shots[1].CountBlack(kViewX, kViewY, kViewWidth, kViewHeight),
              shots[1].CountBlack(500, 200, right - 499, 56));
}

TEST(ShapeTools, UndoRemovesOnlyTheLastAction) {
    for (const Tool& t : kTools) {
        // The first drag is made with the brush, before the tool's button is pressed.
        const auto shots = test::RunTools(
            Drag({100, 100}, {200, 140}) + "SHOT\n" + t.button + Drag({150, 120}, {300, 250}) + test::kUndo + "SHOT\n",
            true);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(ViewDiffering(shots[0], shots[1]), 0) << t.name;
        // Equal shots alone would also fit a brush that had drawn nothing.
        EXPECT_GT(test::DiffersFromNoise(shots[1], kViewX, kViewY, 0, 0, kViewWidth, kViewHeight), 0)
            << t.name << ": the brush stroke stays";
    }
}

TEST(ShapeTools, DrawingNeverLeavesTheView) {
    // The strokes leave the view at the lower right, at the lower left and over the top.
    const std::string out = Drag({500, 300}, {639, 399}) + Drag({100, 100}, {0, 399}) + Drag({300, 100}, {300, 0});
    for (const Tool& t : {Tool{"brush", test::kBrush}, kTools[0], kTools[1], kTools[4]}) {
        const auto shots = test::RunTools(std::string(t.button) + test::PenSize(6) + "SHOT\n" + out + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0) << t.name;
        EXPECT_GT(ViewDiffering(shots[0], shots[1]), 0) << t.name;
    }
}

TEST(ShapeTools, OnASmallCanvasDrawingStaysOnTheCanvas) {
    // A 100 x 80 picture shows whole at the view's corner, with gray around it.
    const Place inside{100, 120};
    // The pen starts on the picture and leaves it towards each corner region of the screen.
    const std::string out =
        Drag(inside, {639, 399}) + Drag(inside, {0, 399}) + Drag(inside, {100, 0}) + Drag(inside, {639, 0});
    for (const Tool& t : {Tool{"brush", test::kBrush}, Tool{"spray", test::kSpray}, kTools[0], kTools[2]}) {
        // The last two arguments are the picture's width and height.
        const auto shots =
            test::RunTools(std::string(t.button) + test::PenSize(6) + "SHOT\n" + out + "SHOT\n", true, 100, 80);
        ASSERT_EQ(shots.size(), 2u);
        // The bounds start inside out, so the first changed pixel sets all four.
        int x0 = 640, y0 = 400, x1 = -1, y1 = -1;
        for (int y = kViewY; y < kViewY + kViewHeight; ++y)
            for (int x = kViewX; x < kViewX + kViewWidth; ++x)
                if (shots[0].Black(x, y) != shots[1].Black(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // With no change x1 stays below x0, and the two size checks after this one would pass by
        // themselves.
        EXPECT_GE(x1, x0) << t.name << ": something was drawn";
        EXPECT_LE(x1 - x0 + 1, 100) << t.name;
        EXPECT_LE(y1 - y0 + 1, 80) << t.name;
        EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0) << t.name;
    }
}

}  // namespace
