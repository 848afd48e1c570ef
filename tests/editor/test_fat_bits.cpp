// The magnified mode in process: what the magnified picture looks like, where the
// work area is, how display points map to it, and switching the mode on and off.
#include <gtest/gtest.h>

#include <string>

#include "host/dos/memory.h"
#include "src/editor/commit.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/editor/view.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/resources/resource_ids.h"
#include "tests/editor/window_input.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor.h"
#include "tests/support/picture.h"

namespace {

constexpr int kWorkX = 340, kWorkY = 150;

// The canvas filled with the noise picture and shown in the view.
void ShowNoise() {
    for (int y = 0; y < BitmapHeight(editor.canvas); ++y)
        for (int x = 0; x < BitmapWidth(editor.canvas); ++x)
            test::SetBitmapBlack(editor.canvas, x, y, test::Noise(x, y));
    RefreshView();
}

bool WindowBlack(int x, int y) {
    SetPort(editor.window);
    return GetPixel(static_cast<i16>(x), static_cast<i16>(y)) != 0;
}

bool Inside(int x, int y, Rect r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// What the magnified display shows at window pixel (x, y): the framed work area at
// actual size where it lies, else the cell of the region pixel there, white along
// its top and left.
bool ExpectedOnDisplay(int x, int y) {
    const Rect work = editor.fatWorkRect;
    Rect framed = work;
    InsetRect(&framed, -1);
    if (Inside(x, y, work)) return test::Noise(editor.canvasRect.x + x - work.x, editor.canvasRect.y + y - work.y);
    if (Inside(x, y, framed)) return true;
    const int u = (x - editor.fatDisplayRect.x) % 8, v = (y - editor.fatDisplayRect.y) % 8;
    if (u == 0 || v == 0) return false;
    return test::Noise(editor.canvasRect.x + (x - editor.fatDisplayRect.x) / 8,
                       editor.canvasRect.y + (y - editor.fatDisplayRect.y) / 8);
}

int WrongOnDisplay() {
    const Rect d = editor.fatDisplayRect;
    int wrong = 0;
    for (int y = d.y; y < d.y + d.height; ++y)
        for (int x = d.x; x < d.x + d.width; ++x) wrong += WindowBlack(x, y) != ExpectedOnDisplay(x, y);
    return wrong;
}

// The work area and its frame, wherever it lies.
int WrongInWorkArea() {
    const Rect work = editor.fatWorkRect;
    int wrong = 0;
    for (int y = work.y - 1; y <= work.y + work.height; ++y)
        for (int x = work.x - 1; x <= work.x + work.width; ++x) {
            const bool onFrame = !Inside(x, y, work);
            const bool expected =
                onFrame || test::Noise(editor.canvasRect.x + x - work.x, editor.canvasRect.y + y - work.y);
            wrong += WindowBlack(x, y) != expected;
        }
    return wrong;
}

std::string Text(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// "hidden", or the bar's largest value and its value.
std::string Bar(u16 id) {
    const u8* bar = GetControl(editor.window, id);
    if (ControlState(bar) == kControlHidden) return "hidden";
    return std::to_string(ControlMaximum(bar)) + " at " + std::to_string(ControlValue(bar));
}

// Each case: a canvas size, the pen's last place in the normal view (window
// coordinates), the region and display the mode then shows, and the bars, which
// count canvas pixels.
TEST(FatBits, ShowsTheRegionAroundTheLastPenAsCellsBesideItsFramedWorkArea) {
    const struct {
        const char* name;
        int width, height;
        i16 penX, penY;
        Rect region, display;
        std::string horizontal, vertical;
    } cases[] = {
        {"the middle of a large canvas",
         640,
         400,
         300,
         200,
         {202, 136, 68, 36},
         {64, 46, 544, 288},
         "572 at 202",
         "364 at 136"},
        {"near the view's bottom right corner",
         640,
         400,
         610,
         330,
         {483, 253, 68, 36},
         {64, 46, 544, 288},
         "572 at 483",
         "364 at 253"},
        {"a canvas smaller than the display", 30, 20, 70, 50, {0, 0, 30, 20}, {64, 46, 240, 160}, "hidden", "hidden"},
    };
    for (const auto& c : cases) {
        test::EditorMachine m("", c.width, c.height);
        ShowNoise();
        editor.lastPen = {c.penX, c.penY};
        SetFatBits(1);
        ASSERT_EQ(editor.fatBits, 1) << c.name;
        EXPECT_EQ(Text(editor.canvasRect), Text(c.region)) << c.name;
        EXPECT_EQ(Text(editor.fatDisplayRect), Text(c.display)) << c.name;
        EXPECT_EQ(Text(editor.viewRect), Text({kWorkX, kWorkY, c.region.width, c.region.height})) << c.name;
        EXPECT_EQ(Bar(kHorizontalBar), c.horizontal) << c.name;
        EXPECT_EQ(Bar(kVerticalBar), c.vertical) << c.name;
        EXPECT_EQ(WrongOnDisplay(), 0) << c.name;
        EXPECT_EQ(WrongInWorkArea(), 0) << c.name;
        EXPECT_EQ(ControlValue(GetControl(editor.window, kMagnifierButton)), 1)
            << c.name << ": the button is highlighted";
    }
}

TEST(FatBits, EightDisplayPixelsAreOneWorkAreaPixel) {
    test::EditorMachine m;
    editor.lastPen = {300, 200};
    SetFatBits(1);
    const i16 dx = editor.fatDisplayRect.x, dy = editor.fatDisplayRect.y;
    const struct {
        i16 x, y;    // on the display, from its top-left
        i16 wx, wy;  // in the work area, from its top-left
    } cases[] = {{0, 0, 0, 0}, {7, 7, 0, 0}, {8, 0, 1, 0}, {15, 23, 1, 2}, {16, 8, 2, 1}, {543, 287, 67, 35}};
    for (const auto& c : cases) {
        i16 x = static_cast<i16>(dx + c.x), y = static_cast<i16>(dy + c.y);
        DisplayToWork(&x, &y);
        EXPECT_EQ(x, kWorkX + c.wx) << c.x << "," << c.y;
        EXPECT_EQ(y, kWorkY + c.wy) << c.x << "," << c.y;
        WorkToDisplay(&x, &y);
        EXPECT_EQ(x, dx + c.x / 8 * 8) << c.x << "," << c.y << ": the cell's top-left";
        EXPECT_EQ(y, dy + c.y / 8 * 8) << c.x << "," << c.y;
    }
}

// The whole window, row by row.
std::string WindowPixels() { return test::Pixels(0, 0, 640, 366); }

TEST(FatBits, SwitchingToTheModeInForceChangesNothing) {
    test::EditorMachine m;
    ShowNoise();
    const std::string normal = WindowPixels();
    SetFatBits(0);
    EXPECT_EQ(WindowPixels(), normal);
    editor.lastPen = {300, 200};
    SetFatBits(1);
    const Rect view = editor.viewRect, region = editor.canvasRect;
    const std::string magnified = WindowPixels();
    editor.lastPen = {100, 100};
    SetFatBits(1);
    EXPECT_EQ(WindowPixels(), magnified);
    EXPECT_EQ(editor.viewRect.x, view.x);
    EXPECT_EQ(editor.canvasRect.x, region.x);
    EXPECT_EQ(editor.canvasRect.y, region.y);
    SetFatBits(0);
    EXPECT_EQ(WindowPixels(), normal) << "back to the normal view as it was";
    EXPECT_EQ(ControlValue(GetControl(editor.window, kMagnifierButton)), 0);
}

// A switch of the mode ends the insertion both ways: the caret goes, and typing
// waits for a tap (the point would stand for another place of the canvas).
TEST(FatBits, ASwitchEndsTheInsertion) {
    test::EditorMachine m(test::Tap(200, 100));
    editor.tool = 11;
    test::PenDown();
    ASSERT_TRUE(m.display().caret().shown);
    editor.lastPen = {300, 200};
    SetFatBits(1);
    EXPECT_FALSE(m.display().caret().shown);
    EXPECT_EQ(editor.textPlaced, 0);
    SetFatBits(0);
    EXPECT_FALSE(m.display().caret().shown);
    EXPECT_EQ(editor.textPlaced, 0);
}

// Opening or resizing installs a new canvas: the mode ends first, its work area
// going into the old canvas, and the new one shows in the normal view.
TEST(FatBits, InstallingACanvasEndsTheMode) {
    test::EditorMachine m;
    editor.lastPen = {300, 200};
    SetFatBits(1);
    u16 error = 0;
    Bitmap* other = BitmapCreate(100, 80, 0, &error);
    ASSERT_EQ(error, 0);
    test::SetBitmapBlack(other, 5, 6, true);
    InstallCanvas(other, 0, 0, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(editor.fatBits, 0);
    EXPECT_EQ(editor.canvas, other);
    EXPECT_EQ(editor.viewRect.x, 64);
    EXPECT_EQ(editor.viewRect.y, 46);
    EXPECT_EQ(editor.viewRect.width, 100);
    EXPECT_EQ(editor.viewRect.height, 80);
    EXPECT_EQ(editor.penArea.width, 100);
    EXPECT_EQ(editor.canvasRect.width, 100);
    EXPECT_TRUE(WindowBlack(64 + 5, 46 + 6));
    EXPECT_EQ(ControlValue(GetControl(editor.window, kMagnifierButton)), 0);
}

// Far memory too short for a port is reported with the port's label, and the
// normal view stays as it was: the program goes on.
TEST(FatBits, APortThatCannotBeMadeIsReportedWithItsLabelAndTheViewStays) {
    const struct {
        u32 room;  // far memory left free
        const char* box;
    } cases[] = {{0, "stylink: box \"Error 8: Allocating bit window\" [CONTINUE|EXIT] -> 1\n"},
                 {4096, "stylink: box \"Error 8: Allocating fat bits buffer\" [CONTINUE|EXIT] -> 1\n"}};
    for (const auto& c : cases) {
        test::EditorMachine m("key Enter\n");
        const Rect view = editor.viewRect, shown = editor.canvasRect;
        const auto held = dos::TakeFreeMemory(c.room);
        editor.lastPen = {300, 200};
        testing::internal::CaptureStderr();
        SetFatBits(1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.box);
        EXPECT_EQ(editor.fatBits, 0);
        EXPECT_EQ(editor.bitWindow, 0);
        EXPECT_EQ(editor.fatBuffer, 0);
        EXPECT_EQ(editor.viewRect.width, view.width);
        EXPECT_EQ(editor.viewRect.height, view.height);
        EXPECT_EQ(editor.canvasRect.x, shown.x);
        EXPECT_EQ(editor.canvasRect.y, shown.y);
        EXPECT_EQ(ControlValue(GetControl(editor.window, kMagnifierButton)), 0);
        u16 ignored = 0;
        for (const dos::Segment s : held) dos::FreeMemory(s, &ignored);
    }
}

}  // namespace
