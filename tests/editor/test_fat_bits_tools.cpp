// The tools in the magnified mode, in the real program run headless on the noise
// picture: used magnified, each changes exactly the canvas pixels it changes at
// actual size at the same canvas points; scrolling, the read-out, Undo and the
// way back to the normal view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/editor/tool_session.h"
#include "tests/support/drives.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using test::kViewX;
using test::kViewY;

using test::kFill;
using test::kMagnifier;
using test::kText;
using test::kWhiteWell;
namespace places = test::places;
constexpr const char* kSave = "key Alt-S\n";

// The magnified region: 68 x 36 canvas pixels from (164, 96), around the hand's tap
// at canvas point (198, 114). Its origin is a multiple of 8 away from where the
// normal view shows it, so patterns fall on the same canvas pixels in both modes.
constexpr int kRegionX = 164, kRegionY = 96, kRegionWidth = 68, kRegionHeight = 36;
const std::string kMagnify = test::kHand + places::Tap(places::Canvas(198, 114)) + kMagnifier;

struct Point {
    int x, y;
};

// The screen point showing canvas point p: at actual size with the view at the
// origin, or in the middle of its cell on the magnified display.
Point Actual(Point p) { return {kViewX + p.x, kViewY + p.y}; }
Point MagnifiedFrom(Point origin, Point p) {
    return {kViewX + (p.x - origin.x) * 8 + 3, kViewY + (p.y - origin.y) * 8 + 3};
}
Point Magnified(Point p) { return MagnifiedFrom({kRegionX, kRegionY}, p); }

using Place = std::function<Point(Point)>;

std::string At(const char* what, Point p) {
    return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// A stroke through the canvas points, one pen position each.
std::string Stroke(const Place& place, const std::vector<Point>& points) {
    std::string s = At("down", place(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) s += At("move", place(points[i]));
    return s + "up\n";
}

std::string Tap(const Place& place, Point p) { return At("tap", place(p)); }

// Every canvas point of a walk from a to b, one step at a time.
std::vector<Point> Walk(Point a, Point b) {
    std::vector<Point> points{a};
    while (a.x != b.x || a.y != b.y) {
        a.x += (b.x > a.x) - (b.x < a.x);
        a.y += (b.y > a.y) - (b.y < a.y);
        points.push_back(a);
    }
    return points;
}

// The saved picture after `script` on the noise picture.
std::string SavedAfter(const std::string& script) {
    test::TempDir dir;
    const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    const auto r =
        test::RunVelumark({.script = script + kSave, .args = {picture.filename().string()}, .cwd = dir.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    return test::ReadFile(picture);
}

// A white pixel of the region whose four-connected white region lies inside the
// region, away from its edges, and has some size: a fill from it is the same in
// both modes.
Point EnclosedWhite() {
    for (int y = kRegionY + 2; y < kRegionY + kRegionHeight - 2; ++y)
        for (int x = kRegionX + 2; x < kRegionX + kRegionWidth - 2; ++x) {
            if (test::Noise(x, y)) continue;
            std::vector<Point> todo{{x, y}}, seen{{x, y}};
            bool enclosed = true;
            while (!todo.empty() && enclosed && seen.size() < 200) {
                const Point p = todo.back();
                todo.pop_back();
                for (const Point n : {Point{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}}) {
                    if (test::Noise(n.x, n.y)) continue;
                    bool known = false;
                    for (const Point s : seen) known = known || (s.x == n.x && s.y == n.y);
                    if (known) continue;
                    enclosed = n.x > kRegionX && n.x < kRegionX + kRegionWidth - 1 && n.y > kRegionY &&
                               n.y < kRegionY + kRegionHeight - 1;
                    seen.push_back(n);
                    todo.push_back(n);
                }
            }
            if (enclosed && todo.empty() && seen.size() >= 6) return {x, y};
        }
    ADD_FAILURE() << "no enclosed white region in the magnified region";
    return {kRegionX + 10, kRegionY + 10};
}

TEST(FatBitsTools, EachToolChangesTheCanvasPixelsItChangesAtActualSize) {
    const Point a{170, 100}, b{205, 124};
    const std::vector<Point> stroke{{170, 100}, {175, 103}, {181, 103}, {186, 110}, {178, 121}, {171, 112}};
    const Point fill = EnclosedWhite();
    struct Case {
        const char* name;
        std::string magnifiedTool, actualTool;  // palette taps before the action
        std::function<std::string(const Place&)> action;
        bool changes;
    };
    const auto strokeAction = [&](const Place& p) { return Stroke(p, stroke); };
    const auto drag = [&](const Place& p) { return Stroke(p, {a, b}); };
    const std::string brush = std::string(test::kBrush) + test::kCheckerWell;
    const Case cases[] = {
        {"pencil from a white pixel", test::kPencil, test::kPencil, strokeAction, true},
        {"pencil from a black pixel", test::kPencil, test::kPencil,
         [&](const Place& p) {
             return Stroke(p, {{171, 100}, {190, 104}, {195, 120}});
         },
         true},
        {"brush, gray, pen size 3", brush, brush, strokeAction, true},
        {"brush, pen size 6, pattern mode 3", std::string(test::kBrush) + test::PenSize(6) + test::kPatternMode,
         std::string(test::kBrush) + test::PenSize(6) + test::kPatternMode, strokeAction, true},
        // The eraser's pen is 2 wide in the magnified mode.
        {"eraser", test::kEraser, std::string(test::kBrush) + kWhiteWell + test::PenSize(2), strokeAction, true},
        {"spray, a pen position per pixel", test::kSpray, test::kSpray,
         [&](const Place& p) {
             return Stroke(p, Walk({172, 102}, {200, 118}));
         },
         true},
        {"line, pen size 2", std::string(test::kLine) + test::PenSize(2), std::string(test::kLine) + test::PenSize(2),
         [&](const Place& p) {
             return Stroke(p, {a, {220, 90}, b});
         },
         true},
        {"filled rectangle", test::kFilledRectangle, test::kFilledRectangle, drag, true},
        {"filled oval", test::kFilledOval, test::kFilledOval, drag, true},
        {"rectangle", test::kRectangle, test::kRectangle, drag, true},
        {"oval, dragged back across its corner", test::kOval, test::kOval,
         [&](const Place& p) {
             return Stroke(p, {b, {215, 129}, a});
         },
         true},
        {"text", kText, kText,
         [&](const Place& p) {
             return Tap(p, {175, 104}) + "type Ab9\nkey Enter\ntype x\n";
         },
         true},
        {"fill", kFill, kFill, [&](const Place& p) { return Tap(p, fill); }, true},
        {"hand", test::kHand, test::kHand, drag, false},
    };
    const std::string original = SavedAfter("");
    ASSERT_GT(original.size(), 128u);
    for (const Case& c : cases) {
        const std::string magnified = SavedAfter(kMagnify + c.magnifiedTool + c.action(Magnified));
        const std::string actual = SavedAfter(c.actualTool + c.action(Actual));
        EXPECT_TRUE(magnified == actual) << c.name;
        EXPECT_EQ(actual != original, c.changes) << c.name;
    }
}

// The work area on the screen: 68 x 36 at window point (340, 150).
constexpr int kWorkX = 340, kWorkY = 150 + 34;  // the window lies at screen y 34

bool InBox(int x, int y, int bx, int by, int w, int h) { return x >= bx && x < bx + w && y >= by && y < by + h; }

// Pixels of the magnified display (and the framed work area in it) that are not
// what the noise picture's region from `origin` shows: cells of the region, white
// along their top and left, and the region at actual size in the work area. A
// cleared region is all white.
int WrongOnDisplay(const test::Picture& shot, Point origin, bool cleared = false) {
    const auto region = [&](int x, int y) { return !cleared && test::Noise(x, y); };
    int wrong = 0;
    for (int y = kViewY; y < kViewY + 8 * kRegionHeight; ++y)
        for (int x = kViewX; x < kViewX + 8 * kRegionWidth; ++x) {
            bool expected;
            if (InBox(x, y, kWorkX, kWorkY, kRegionWidth, kRegionHeight))
                expected = region(origin.x + x - kWorkX, origin.y + y - kWorkY);
            else if (InBox(x, y, kWorkX - 1, kWorkY - 1, kRegionWidth + 2, kRegionHeight + 2))
                expected = true;
            else if ((x - kViewX) % 8 == 0 || (y - kViewY) % 8 == 0)
                expected = false;
            else
                expected = region(origin.x + (x - kViewX) / 8, origin.y + (y - kViewY) / 8);
            wrong += shot.Black(x, y) != expected;
        }
    return wrong;
}

// Cells of the magnified display that do not show the colour of the work-area
// pixel they stand for, in the same screenshot (cells under the framed work area
// left out).
int CellsUnlikeTheWorkArea(const test::Picture& shot) {
    int wrong = 0;
    for (int j = 0; j < kRegionHeight; ++j)
        for (int i = 0; i < kRegionWidth; ++i) {
            const int x = kViewX + 8 * i, y = kViewY + 8 * j;
            if (x + 8 > kWorkX - 1 && x < kWorkX + kRegionWidth + 1 && y + 8 > kWorkY - 1 &&
                y < kWorkY + kRegionHeight + 1)
                continue;
            const bool black = shot.Black(kWorkX + i, kWorkY + j);
            for (int v = 1; v < 8; ++v)
                for (int u = 1; u < 8; ++u) wrong += shot.Black(x + u, y + v) != black;
        }
    return wrong;
}

// Every action in the mode leaves the magnified picture showing the work area.
TEST(FatBitsTools, AfterEveryActionTheMagnifiedPictureShowsTheWorkArea) {
    const std::vector<Point> stroke{{170, 100}, {190, 110}, {200, 125}};
    const std::string cases[] = {
        std::string(test::kPencil) + Stroke(Magnified, stroke),
        std::string(test::kOval) + Stroke(Magnified, stroke),
        std::string(kText) + Tap(Magnified, {175, 104}) + "type Ab\nkey Backspace\n",
        std::string(kFill) + Tap(Magnified, EnclosedWhite()),
        std::string(test::kBrush) + Stroke(Magnified, stroke) + test::kUndo,
        test::kHand + places::Drag({296, 200}, {330, 230}),
        places::Down(places::kMagnifiedRightArrow) + "wait 1\nup\n",
    };
    for (const std::string& c : cases) {
        const auto shots = test::RunTools(kMagnify + c + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(CellsUnlikeTheWorkArea(shots[0]), 0) << c;
    }
}

// The hand and the scroll bars move the magnified region one canvas pixel per
// unit: 8 display pixels of hand travel are one canvas pixel.
TEST(FatBitsTools, TheHandAndTheScrollBarsMoveTheRegionByCanvasPixels) {
    const struct {
        const char* name;
        std::string scroll;
        Point origin;
    } cases[] = {
        {"nothing", "", {kRegionX, kRegionY}},
        {"the hand dragged 16 right and 8 down", places::Drag({296, 200}, {312, 208}), {kRegionX - 2, kRegionY - 1}},
        {"the hand dragged 7 left within a cell", places::Drag({303, 200}, {296, 200}), {kRegionX, kRegionY}},
        {"the hand dragged 12 up across one cell's edge",
         places::Drag({296, 207}, {296, 195}),
         {kRegionX, kRegionY + 1}},
        {"the horizontal bar's right arrow",
         places::Down(places::kMagnifiedRightArrow) + "wait 1\nup\n",
         {kRegionX + 1, kRegionY}},
        {"the vertical bar's down arrow",
         places::Down(places::kMagnifiedDownArrow) + "wait 1\nup\n",
         {kRegionX, kRegionY + 1}},
    };
    for (const auto& c : cases) {
        const auto shots = test::RunTools(kMagnify + test::kHand + c.scroll + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(WrongOnDisplay(shots[0], c.origin), 0) << c.name;
    }
}

// Undo in the mode takes the last action back in the work area and in the
// magnified picture; a second Undo changes nothing.
TEST(FatBitsTools, UndoTakesBackTheLastActionInBothPictures) {
    const struct {
        const char* name;
        std::string action;
        bool clears;
    } cases[] = {
        {"a line", std::string(test::kLine) + Stroke(Magnified, {{170, 100}, {200, 120}}), false},
        {"the eraser's double tap, which clears the work area", std::string(test::kEraser) + test::kEraser, true},
    };
    for (const auto& c : cases) {
        const auto shots =
            test::RunTools(kMagnify + c.action + "SHOT\n" + test::kUndo + "SHOT\n" + test::kUndo + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_GT(WrongOnDisplay(shots[0], {kRegionX, kRegionY}), 8 * 30) << c.name << ": the action shows";
        if (c.clears) {
            EXPECT_EQ(WrongOnDisplay(shots[0], {kRegionX, kRegionY}, true), 0) << c.name;
        }
        EXPECT_EQ(WrongOnDisplay(shots[1], {kRegionX, kRegionY}), 0) << c.name;
        EXPECT_EQ(WrongOnDisplay(shots[2], {kRegionX, kRegionY}), 0) << c.name;
    }
}

// Drawing magnified and switching back leaves the screen as drawing at actual size
// does: the drawing is in the canvas, the view at the scroll origin it had, the
// button no longer highlighted.
TEST(FatBitsTools, SwitchingBackKeepsTheDrawingAndTheScrollOrigin) {
    const std::string scroll = test::kHand + places::Drag({300, 200}, {280, 190});  // the origin is (20, 10)
    const Point centre{250, 140};  // canvas point, under the hand's tap
    const std::string magnify =
        std::string(test::kHand) + At("tap", {kViewX + centre.x - 20, kViewY + centre.y - 10}) + kMagnifier;
    const Point origin{centre.x - 34, centre.y - 18};
    const auto inView = [](Point p) { return Point{kViewX + p.x - 20, kViewY + p.y - 10}; };
    const std::vector<Point> stroke{{230, 130}, {260, 125}, {270, 150}};
    const auto back =
        test::RunTools(scroll + magnify + test::kBrush +
                           Stroke([&](Point p) { return MagnifiedFrom(origin, p); }, stroke) + kMagnifier + "SHOT\n",
                       true);
    const auto actual = test::RunTools(scroll + test::kBrush + Stroke(inView, stroke) + "SHOT\n", true);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(actual.size(), 1u);
    // Below the title strip, which names each run's own directory.
    const int belowTitle = test::Differing(back[0], actual[0], 0, 16, 640, 384);
    EXPECT_EQ(belowTitle - test::Differing(back[0], actual[0], 340, 46, 300, 20), 0);
    EXPECT_GT(test::DiffersFromNoise(actual[0], kViewX, kViewY, 20, 10, test::kViewWidth, test::kViewHeight), 40)
        << "the stroke shows";
}

// The read-out shows the canvas point under the pen's cell, and a line's
// distances from its start, as at actual size.
TEST(FatBitsTools, TheReadoutShowsTheCanvasPointUnderThePen) {
    const struct {
        const char* name;
        std::function<std::string(const Place&)> action;
    } cases[] = {
        {"the pen moved over the view",
         [](const Place& p) {
             return At("move", p({201, 117}));
         }},
        {"a line being drawn",
         [](const Place& p) {
             return std::string(test::kLine) + At("down", p({170, 100})) + At("move", p({185, 131}));
         }},
    };
    for (const auto& c : cases) {
        const auto magnified = test::RunTools(kMagnify + c.action(Magnified) + "SHOT\n", true);
        const auto actual = test::RunTools(c.action(Actual) + "SHOT\n", true);
        ASSERT_EQ(magnified.size(), 1u);
        ASSERT_EQ(actual.size(), 1u);
        EXPECT_EQ(test::Differing(magnified[0], actual[0], 340, 46, 300, 20), 0) << c.name;
    }
}

}  // namespace
