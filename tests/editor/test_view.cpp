// The view's layout for canvases of different sizes, and scrolling it.
#include <gtest/gtest.h>

#include <string>

#include "abi/bytes.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/resources/resource_ids.h"
#include "tests/editor/tool_session.h"
#include "tests/support/editor.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"

namespace {

// Looks the bar up in the editor's window on each call, so it needs a live EditorMachine.
bool Hidden(u16 bar) { return ControlState(GetControl(editor.window, bar)) == kControlHidden; }

TEST(View, ACanvasThatFitsHasNoBarsAndGrayAroundIt) {
    test::EditorMachine m("", 100, 100);
    EXPECT_TRUE(Hidden(kVerticalBar));
    EXPECT_TRUE(Hidden(kHorizontalBar));
    EXPECT_EQ(editor.viewRect.x, 64);
    EXPECT_EQ(editor.viewRect.y, 46);
    EXPECT_EQ(editor.viewRect.width, 100);
    EXPECT_EQ(editor.viewRect.height, 100);
    // GetPixel reads the current port, so the window must be chosen first.
    SetPort(editor.window);
    // Gray (alternate pixels) right of and below the view's frame, inside the area.
    int black = 0;
    // Eight neighbours in a pattern of alternate pixels hold four black ones whichever colour
    // comes first. Column 200 is well past the view's last column, 163.
    for (int x = 200; x < 208; ++x) black += GetPixel(static_cast<i16>(x), 100);
    EXPECT_EQ(black, 4);
    black = 0;
    for (int y = 200; y < 208; ++y) black += GetPixel(100, static_cast<i16>(y));
    EXPECT_EQ(black, 4);
}

TEST(View, ANarrowMarginLeavesNoRoomForTheVerticalBar) {
    // 567 - 560 < 16: the width no longer fits, and both bars show.
    test::EditorMachine m("", 560, 400);
    EXPECT_FALSE(Hidden(kVerticalBar));
    EXPECT_FALSE(Hidden(kHorizontalBar));
    // The canvas is too tall, so the vertical bar is needed. Its 16 pixels leave 567 - 16 = 551,
    // less than 560, and this brings in the horizontal bar, which has 9 columns to scroll.
    EXPECT_EQ(editor.viewRect.width, 551);
    EXPECT_EQ(ControlMaximum(GetControl(editor.window, kHorizontalBar)), 560 - 551);
}

TEST(View, ATallCanvasThatFitsInWidthGetsOnlyTheVerticalBar) {
    test::EditorMachine m("", 300, 600);
    EXPECT_FALSE(Hidden(kVerticalBar));
    EXPECT_TRUE(Hidden(kHorizontalBar));
    EXPECT_EQ(editor.viewRect.width, 300);
    // With no horizontal bar the view keeps its 16 rows: 305 instead of the 289 it has when both
    // bars show.
    EXPECT_EQ(editor.viewRect.height, 305);
    const u8* bar = GetControl(editor.window, kVerticalBar);
    // The bar stands next to the narrow view, one pixel past its right edge, and not at the far
    // side of the area.
    EXPECT_EQ(ControlRectOf(bar).x, 64 + 300 + 1);
    EXPECT_EQ(ControlRectOf(bar).height, 305);
    EXPECT_EQ(ControlMaximum(bar), 600 - 305);
}

TEST(View, OriginsAreKeptInsideTheCanvas) {
    test::EditorMachine m;
    // The steps add up on one machine. The limits are 640 - 551 = 89 and 400 - 289 = 111, so after
    // the second step the third gives 89 - 20 = 69 and 111 - 1 = 110.
    const struct {
        i16 dx, dy;
        i16 x, y;
    } steps[] = {{30, 40, 30, 40}, {5000, 5000, 89, 111}, {-20, -1, 69, 110}, {-5000, -5000, 0, 0}};
    for (const auto& s : steps) {
        ScrollView(s.dx, s.dy);
        EXPECT_EQ(editor.canvasRect.x, s.x);
        EXPECT_EQ(editor.canvasRect.y, s.y);
    }
    u16 error = 0;
    // Installing keeps to the same limits as scrolling. The last step left the origin at (0, 0),
    // so these values can't be left over from it.
    InstallCanvas(editor.canvas, 1000, 1000, &error);
    EXPECT_EQ(editor.canvasRect.x, 89);
    EXPECT_EQ(editor.canvasRect.y, 111);
}

TEST(View, ScrollingShowsTheCanvasFromTheNewOrigin) {
    test::EditorMachine m;
    // A black pixel at canvas (89, 100) shows at the view's corner once the view
    // has scrolled there.
    u8* data = BitmapData(editor.canvas);
    // Column 89 is in word 89 / 16 = 5, at byte 10 of the row, and 89 % 16 = 9 gives the mask
    // 0x8000 >> 9 = 0x0040. The OR keeps the word's other pixels.
    const std::size_t at = 100u * BitmapRowBytes(editor.canvas) + (89 / 16) * 2;
    dos::Poke16(data, at, static_cast<u16>(dos::Peek16(data, at) | (0x8000 >> (89 % 16))));
    ScrollView(100, 200);
    EXPECT_EQ(editor.canvasRect.y, 111) << "kept inside: 400 - 289";
    // Back up from 111 to row 100, where the pixel was set.
    ScrollView(0, -11);
    SetPort(editor.window);
    EXPECT_EQ(GetPixel(editor.viewRect.x, editor.viewRect.y), 1);
    // The neighbour must be white, so a view that is black all over can't pass.
    EXPECT_EQ(GetPixel(static_cast<i16>(editor.viewRect.x + 1), editor.viewRect.y), 0);
}

// The window's pixels over both bars, row by row.
std::string BarPixels() {
    SetPort(editor.window);
    std::string s;
    for (const u16 id : {kVerticalBar, kHorizontalBar}) {
        const Rect r = ControlRectOf(GetControl(editor.window, id));
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                s += GetPixel(static_cast<i16>(x), static_cast<i16>(y)) ? '#' : '.';
    }
    return s;
}

// A new canvas installed after the view scrolled far shows its bars as a fresh
// editor shows them for it: whole, with the thumbs at the new origin.
TEST(View, ANewCanvasShowsItsBarsAtItsOwnOrigin) {
    // The last origin is partly out of range: an 800 wide canvas allows at most 800 - 551 = 249,
    // so 300 is cut to that.
    const struct {
        int width, height;
        i16 originX, originY;
    } cases[] = {{600, 350, 0, 0}, {600, 350, 20, 30}, {800, 600, 300, 200}};
    for (const auto& c : cases) {
        std::string fresh;
        {
            // This machine lives in a block of its own, so it is gone before the next one sets up
            // the same global editor.
            test::EditorMachine m("", c.width, c.height);
            u16 error = 0;
            InstallCanvas(editor.canvas, c.originX, c.originY, &error);
            fresh = BarPixels();
        }
        test::EditorMachine m;
        // Takes the default canvas to its far corner, (89, 111), so that the bars have thumb
        // positions to lose when the new canvas comes in.
        ScrollView(5000, 5000);
        UpdateScrollBars(1);
        u16 error = 0;
        InstallCanvas(BitmapCreate(static_cast<u16>(c.width), static_cast<u16>(c.height), 0, &error), c.originX,
                      c.originY, &error);
        EXPECT_EQ(error, 0);
        // Compared with the origin actually in force and not with the case's numbers, since that
        // origin may have been cut to the canvas.
        EXPECT_EQ(ControlValue(GetControl(editor.window, kHorizontalBar)), editor.canvasRect.x);
        EXPECT_EQ(ControlValue(GetControl(editor.window, kVerticalBar)), editor.canvasRect.y);
        EXPECT_EQ(BarPixels(), fresh) << c.width << " x " << c.height << " from " << c.originX << "," << c.originY;
    }
}

}  // namespace

namespace {

// Holding the pen on a scroll arrow steps at once and then every 150 ms of the
// clock, headless as in a window: the script's wait passes while the pen is held.
// A click of no length steps once.
TEST(View, AHeldScrollArrowRepeatsAsTheClockPasses) {
    const struct {
        const char* hold;
        int steps;
    } cases[] = {{"", 1},           {"wait 0\n", 1},   {"wait 100\n", 1}, {"wait 157\n", 2},
                 {"wait 310\n", 3}, {"wait 460\n", 4}, {"wait 1000\n", 7}};
    for (const auto& c : cases) {
        // The horizontal bar's right arrow, on a picture of noise wider than the view.
        const auto shots = test::RunTools(test::places::Down(test::places::kRightArrow) + c.hold + "up\nSHOT\n", true);
        ASSERT_EQ(shots.size(), 1u);
        int origin = -1;
        for (int x = 0; x <= 20 && origin < 0; ++x)
            if (test::DiffersFromNoise(shots[0], test::kViewX, test::kViewY, x, 0, 200, 100) == 0) origin = x;
        EXPECT_EQ(origin, c.steps) << c.hold;
    }
}

}  // namespace
