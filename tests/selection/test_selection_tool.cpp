// The selection tool on a noise picture: marking, the marquee, lifting with and
// without Shift, dragging, putting down, the border band, captures beyond the view
// and what Undo takes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "abi/event_record.h"
#include "src/editor/commit.h"
#include "src/editor/events.h"
#include "src/platform/events.h"
#include "src/platform/start.h"
#include "src/selection/copy_to_file.h"
#include "src/selection/selection.h"
#include "tests/selection/selection_session.h"
#include "tests/support/drives.h"

namespace {

using test::Down;
using test::Move;
using test::Noise;
using test::PenDown;
using test::SelectionSession;
using test::Stroke;
using test::ViewShows;
using test::WX;
using test::WY;

// The marquee's pixel at window point (x, y): its pattern aligns to the window.
bool Stripe(int x, int y, i16 phase = 0) { return (MarqueePattern(phase)[y & 7] >> (7 - (x & 7))) & 1; }

// The far edges are exclusive, so a rectangle of zero width or height contains no point.
bool InRect(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }
// The ring is one pixel thick and lies within the rectangle: for a width of 40 its right side is
// at x + 39.
bool OnRing(const Rect& r, int x, int y) {
    return InRect(r, x, y) && (x == r.x || y == r.y || x == r.x + r.width - 1 || y == r.y + r.height - 1);
}

// Marks canvas (20, 30) to (59, 49): 40 x 20.
const std::string kMark = Stroke(WX(20), WY(30), WX(59), WY(49));
// kMark's box in window coordinates, as selection.rect holds it. Both end points of the drag
// belong to the box, so 20 to 59 is 40 wide.
const Rect kMarked{static_cast<i16>(WX(20)), static_cast<i16>(WY(30)), 40, 20};

// A drag counts both its end points, but a pen-down and up on one spot gives size 0 rather than 1.
// The selection is still marked, with no bitmap and no marquee in the view, so code that uses a
// marked selection must allow for a null bitmap.
TEST(SelectionTool, ATapMarksAZeroSizeSelectionThatHasNoBitmapToWrite) {
    test::TestDrives drives;
    SelectionSession s(Down(WX(50), WY(40)) + "up\n");
    PenDown();
    EXPECT_EQ(selection.state, kSelectionMarked);
    EXPECT_EQ(selection.rect.x, WX(50));
    EXPECT_EQ(selection.rect.width, 0);
    EXPECT_EQ(selection.rect.height, 0);
    EXPECT_EQ(selection.bitmap, nullptr) << "its capture fails";
    EXPECT_EQ(SelectionBitmap(), nullptr);
    u16 error = 1;
    WriteSelectionFile("C:\\SEL.PCX", &error);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(std::filesystem::exists(drives.c() / "sel.pcx")) << "Copy to File does nothing";
    EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); }));
}

TEST(SelectionTool, ADraggedRectangleIsCapturedAndFramedAndEnablesTheEditCommands) {
    SelectionSession s(kMark);
    EXPECT_FALSE(test::CommandEnabled(15));
    PenDown();
    EXPECT_EQ(selection.state, kSelectionMarked);
    EXPECT_EQ(std::memcmp(&selection.rect, &kMarked, sizeof kMarked), 0);
    ASSERT_NE(selection.bitmap, nullptr);
    EXPECT_EQ(SelectionBitmap(), selection.bitmap);
    // The bitmap holds the plain picture even along its edges, where the view now shows the
    // marquee, so the stripes must not get into the capture.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(test::BitmapBlack(selection.bitmap, x, y), Noise(20 + x, 30 + y));
    EXPECT_TRUE(
        ViewShows(s, [](int x, int y) { return OnRing(kMarked, WX(x), WY(y)) ? Stripe(WX(x), WY(y)) : Noise(x, y); }));
    EXPECT_EQ(editor.pending, 0) << "marking changes no pixel";
    for (u16 command : {15, 16, 18, 20, 21}) EXPECT_TRUE(test::CommandEnabled(command)) << command;
    EXPECT_FALSE(test::CommandEnabled(17)) << "Paste waits for a Cut or Copy";

    Deselect();
    EXPECT_EQ(selection.state, kSelectionNone);
    EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); })) << "the marquee is gone";
    EXPECT_FALSE(test::CommandEnabled(15));
}

TEST(SelectionTool, TheMarqueeStepsOnlyAfterMoreThan150Ticks) {
    // The clock starts at 0, which the marquee takes for "never drawn".
    SelectionSession s("wait 1000\n" + kMark + "wait 150\nwait 1\n");
    PenDown();
    const u32 start = selection.lastStep;
    ASSERT_NE(start, 0u);
    // Takes events until the clock reads exactly the tick wanted; the script's waits are what move
    // it there. The waits of 150 and 1 after the mark give the two ticks asked for below. The loop
    // gives up after 20 events, and a clock that has run past the tick fails the check instead of
    // hanging the test.
    auto waitUntil = [](u32 tick) {
        u8 event[kEventRecordSize] = {};
        u16 error = 0;
        for (int i = 0; i < 20 && GetTickCount() != tick; ++i) GetEvent(event, &error);
        ASSERT_EQ(GetTickCount(), tick);
    };
    // At a difference of exactly 150 nothing moves yet: the comparison is strict, and 151 is the
    // first tick that steps.
    waitUntil(start + 150);
    EXPECT_EQ(AnimateMarquee(), 0);
    EXPECT_EQ(selection.phase, 0);
    waitUntil(start + 151);
    EXPECT_EQ(AnimateMarquee(), 1);
    EXPECT_EQ(selection.phase, 6);
    // Each row is the one above rotated left by one bit, 0x7C to 0xF8 to 0xF1, which gives
    // diagonal stripes five pixels wide with gaps of three. The eighth row rotates back into the
    // first, so the pattern repeats without a seam.
    const u8 rows[] = {0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E};
    EXPECT_EQ(std::memcmp(MarqueePattern(6), rows, 8), 0);
    EXPECT_TRUE(ViewShows(
        s, [](int x, int y) { return OnRing(kMarked, WX(x), WY(y)) ? Stripe(WX(x), WY(y), 6) : Noise(x, y); }));
    EXPECT_EQ(AnimateMarquee(), 0) << "the step took a fresh tick";
}

TEST(SelectionTool, LiftingLeavesWhiteBehindAndWithShiftACopy) {
    for (const bool shift : {false, true}) {
        // Shift goes down between the strokes, so it is held when the second pen-down lifts the
        // box, not while the box is being marked.
        SelectionSession s(kMark + (shift ? "shift down\n" : "") + Stroke(WX(30), WY(40), WX(130), WY(140)));
        PenDown();
        PenDown();
        EXPECT_EQ(selection.state, kSelectionFloating);
        const Rect moved{static_cast<i16>(kMarked.x + 100), static_cast<i16>(kMarked.y + 100), 40, 20};
        EXPECT_EQ(std::memcmp(&selection.rect, &moved, sizeof moved), 0);
        // The order matters: the marquee lies over the lifted pixels, and these lie over the
        // picture. The old box is white after a plain lift and keeps its noise after one with
        // Shift.
        auto want = [&](int x, int y) {
            if (OnRing(moved, WX(x), WY(y))) return Stripe(WX(x), WY(y));
            if (InRect(moved, WX(x), WY(y))) return Noise(x - 100, y - 100);
            if (InRect(kMarked, WX(x), WY(y))) return shift && Noise(x, y);
            return Noise(x, y);
        };
        EXPECT_TRUE(ViewShows(s, want)) << shift;
        EXPECT_EQ(editor.pending, 1);
        // The lift and drag exist only in the view so far, with editor.pending set; the canvas
        // still has the untouched picture, which is what makes them undoable.
        EXPECT_TRUE(test::CanvasHolds([](int x, int y) { return Noise(x, y); })) << "nothing committed yet";
    }
}

TEST(SelectionTool, APenDownOutsideAFloatingSelectionCommitsTheViewAndStartsANewRectangle) {
    SelectionSession s(kMark + Stroke(WX(30), WY(40), WX(130), WY(140)) + Stroke(WX(300), WY(200), WX(320), WY(210)));
    PenDown();
    PenDown();
    // Cleared after the drag, so the 1 found below must come from the third pen-down, which
    // commits the floating pixels before it starts the new rectangle.
    editor.modified = 0;
    PenDown();
    EXPECT_EQ(selection.state, kSelectionMarked);
    EXPECT_EQ(selection.rect.x, WX(300));
    EXPECT_EQ(selection.rect.width, 21);
    EXPECT_EQ(editor.modified, 1);
    auto moved = [](int x, int y) {
        if (x >= 120 && x < 160 && y >= 130 && y < 150) return Noise(x - 100, y - 100);
        if (x >= 20 && x < 60 && y >= 30 && y < 50) return false;
        return Noise(x, y);
    };
    EXPECT_TRUE(test::CanvasHolds(moved)) << "put down where it was dragged, the marquee left out";
    // The commit came before the new marking, so Undo does not reach back to it: the moved pixels
    // stay, and the new marquee is still drawn over them.
    Undo();
    EXPECT_TRUE(ViewShows(s, [&](int x, int y) {
        const Rect& r = selection.rect;
        return OnRing(r, WX(x), WY(y)) ? Stripe(WX(x), WY(y)) : moved(x, y);
    })) << "Undo takes back the marking, which changed nothing";
}

TEST(SelectionTool, APenDownOnTheBorderBandResizesAndInsideItDrags) {
    // A 60 x 40 selection at canvas (20, 30), lifted where it is.
    const std::string start = Stroke(WX(20), WY(30), WX(79), WY(69)) + Down(WX(50), WY(50)) + "up\n";
    const int rx = WX(20), midY = WY(50), bottom = WY(69);
    // The band takes in the six outermost columns, offsets 0 to 5 and 54 to 59 of the 60, so
    // offset 5 resizes and 6 drags. Pulling the left edge by 10 moves x by 10 and cuts the width
    // to 50, while the right edge alone makes it 70. The corner point lies in the right and bottom
    // bands at once, so both sizes change: 60 + 5 and 40 + 7.
    const struct {
        int x, y;  // the pen-down, window coordinates
        int dx, dy;
        Rect want;
    } cases[] = {
        {rx + 6, midY, 10, 0, {static_cast<i16>(rx + 10), static_cast<i16>(WY(30)), 60, 40}},   // drags
        {rx + 5, midY, 10, 0, {static_cast<i16>(rx + 10), static_cast<i16>(WY(30)), 50, 40}},   // left edge
        {rx + 59, midY, 10, 0, {static_cast<i16>(rx), static_cast<i16>(WY(30)), 70, 40}},       // right edge
        {rx + 58, bottom - 1, 5, 7, {static_cast<i16>(rx), static_cast<i16>(WY(30)), 65, 47}},  // corner
    };
    for (const auto& c : cases) {
        SelectionSession s(start + Stroke(c.x, c.y, c.x + c.dx, c.y + c.dy));
        // The first stroke marks, the tap inside lifts the box without moving it, and the third
        // pen-down is the one under test.
        PenDown();
        PenDown();
        ASSERT_EQ(selection.state, kSelectionFloating);
        PenDown();
        EXPECT_EQ(std::memcmp(&selection.rect, &c.want, sizeof c.want), 0)
            << c.x - rx << ": " << selection.rect.x - rx << "," << selection.rect.y << " " << selection.rect.width
            << "x" << selection.rect.height;
        ASSERT_NE(selection.bitmap, nullptr);
        // The pixels are scaled along with the rectangle, so bitmap and rectangle agree in size
        // after a resize.
        EXPECT_EQ(BitmapWidth(selection.bitmap), c.want.width);
        EXPECT_EQ(BitmapHeight(selection.bitmap), c.want.height);
    }
}

TEST(SelectionTool, ACaptureBeyondTheViewTakesTheCanvasThereAndWhiteBeyondTheCanvas) {
    // The view shows canvas columns 0 to 550 and rows 0 to 288.
    SelectionSession s(Stroke(WX(530), WY(270), WX(570), WY(300)) + Stroke(WX(5), WY(5), WX(-10), WY(-10)));
    // The first box covers canvas columns 530 to 570 and rows 270 to 300, beyond the last visible
    // column 550 and row 288. Those pixels can only come from the canvas, not from the view.
    PenDown();
    ASSERT_NE(selection.bitmap, nullptr);
    ASSERT_EQ(BitmapWidth(selection.bitmap), 41);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 41; ++x)
            ASSERT_EQ(test::BitmapBlack(selection.bitmap, x, y), Noise(530 + x, 270 + y)) << x << "," << y;
    PenDown();
    ASSERT_NE(selection.bitmap, nullptr);
    // This box was dragged up and to the left, from (5, 5) to (-10, -10), so it is 16 x 16 and its
    // pixel (10, 10) is canvas (0, 0). The ten columns and rows before that lie off the canvas and
    // must be white.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(test::BitmapBlack(selection.bitmap, x, y), x >= 10 && y >= 10 && Noise(x - 10, y - 10))
                << x << "," << y;
}

TEST(SelectionTool, UndoTakesBackTheLiftAndDragAndAnotherToolPutsTheSelectionDown) {
    {
        SelectionSession s(kMark + Stroke(WX(30), WY(40), WX(130), WY(140)));
        PenDown();
        PenDown();
        Undo();
        EXPECT_EQ(selection.state, kSelectionNone);
        EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); }));
    }
    {
        // Moved, then a pencil stroke: Undo takes back the stroke alone.
        SelectionSession s(kMark + Stroke(WX(30), WY(40), WX(130), WY(140)) + Stroke(WX(400), WY(20), WX(420), WY(20)));
        PenDown();
        PenDown();
        // Changing tools puts the floating box down, which is a state of its own,
        // kSelectionDropped, and not kSelectionNone.
        SelectTool(0x800f);
        EXPECT_EQ(selection.state, kSelectionDropped);
        PenDown();
        Undo();
        auto moved = [](int x, int y) {
            if (x >= 120 && x < 160 && y >= 130 && y < 150) return Noise(x - 100, y - 100);
            if (x >= 20 && x < 60 && y >= 30 && y < 50) return false;
            return Noise(x, y);
        };
        EXPECT_TRUE(ViewShows(s, moved));
        // The canvas has the move although Undo took back the stroke, so the put-down box must be
        // committed before the stroke becomes the pending change.
        EXPECT_TRUE(test::CanvasHolds(moved));
    }
}

TEST(SelectionTool, TheBorderBandIsSixPixelsWideAndTwoMagnifiedAndShowsItsPointer) {
    SelectionSession s(kMark);
    PenDown();
    const Rect& r = selection.rect;
    // Halfway down a box 20 high is 10 rows from the top and 9 from the bottom, outside both of
    // those bands, so only the distance from the left edge decides.
    const i16 midY = static_cast<i16>(r.y + r.height / 2);
    const struct {
        u8 fatBits;
        int offset;  // from the left edge
        u8 border;
    } cases[] = {{0, 5, 1}, {0, 6, 0}, {1, 1, 1}, {1, 2, 0}};
    for (const auto& c : cases) {
        editor.fatBits = c.fatBits;
        EXPECT_EQ(OnSelectionBorder(static_cast<i16>(r.x + c.offset), midY), c.border)
            << int{c.fatBits} << " " << c.offset;
    }
    // The pointer checks need the unmagnified band of six: offset 2 is within it but would be
    // outside the magnified band of two.
    editor.fatBits = 0;
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kPenMoved);
    // On the band the pointer is 5 and inside the box it is 0; outside, the tool's own pointer is
    // shown.
    const struct {
        int x;
        u16 pointer;
    } places[] = {{r.x + 2, 5}, {r.x + 10, 0}, {r.x - 10, editor.toolPointer}};
    for (const auto& p : places) {
        SetEventPoint(event, static_cast<i16>(p.x), midY);
        UpdatePointerShape(event);
        EXPECT_EQ(editor.shownPointer, p.pointer) << p.x - r.x;
    }
}

}  // namespace
