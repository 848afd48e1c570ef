// The tool dispatcher: what every tool action commits, leaves pending and gives
// back, with the pen driven by the headless script.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/bytes.h"
#include "abi/event_record.h"
#include "src/editor/commit.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "tests/support/editor.h"
#include "tests/support/places.h"

namespace {

using test::places::Down, test::places::Move;

// Canvas point (136, 70) on the screen, and in the canvas window, which lies at
// screen y 34.
constexpr test::places::Place kPen = test::places::Canvas(136, 70);
// The handler's pen points are in window coordinates, so the window's offset comes off y only.
// Canvas (136, 70) is screen (200, 150) and window (200, 116), and the tests below rely on these
// numbers.
constexpr i16 kX = kPen.x, kY = kPen.y - 34;
const std::string kTap = Down(kPen) + "up\n";

// Fetches events until the script's next pen-down and hands it to the canvas
// window's handler, which runs the tool until the pen lifts.
void PenDown() {
    u8 event[kEventRecordSize] = {};
    u16 error = 0;
    // The bound turns a script without a pen-down into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 100 && EventTypeOf(event) != kPenDown; ++i) GetEvent(event, &error);
    ASSERT_EQ(EventTypeOf(event), kPenDown);
    u8 exitFlag = 0;
    EditorHandleEvent(event, &exitFlag, &error);
}

// Reads the canvas bitmap itself, not the window, so it tells committed pixels from those merely
// drawn. Pixels lie in 16-bit words with the leftmost in the highest bit: x = 136 is in word 8, at
// byte offset 16 of its row, and is reached by a shift of 7.
bool CanvasBlack(int x, int y) {
    const u8* data = BitmapData(editor.canvas);
    const u16 word = dos::Peek16(data, static_cast<std::size_t>(y) * BitmapRowBytes(editor.canvas) + (x / 16) * 2);
    return (word >> (15 - x % 16)) & 1;
}

TEST(ToolDispatch, TheEraserLeavesTheChosenPatternModeAndPenSize) {
    test::EditorMachine m(kTap);
    editor.currentPattern = 2;
    // Patterns take 8 bytes each, so offset 16 is entry 2 and agrees with currentPattern.
    SetPattern(editor.patternTable + 16);
    editor.patternMode = 3;
    SetPatternMode(3);
    SetPenSize(5);
    editor.tool = 1;
    PenDown();
    u8 pattern[8];
    GetPattern(pattern);
    EXPECT_EQ(std::memcmp(pattern, editor.patternTable + 16, 8), 0);
    EXPECT_EQ(GetPatternMode(), 3);
    EXPECT_EQ(GetPenSize(), 5);
    EXPECT_EQ(editor.pending, 1);
}

TEST(ToolDispatch, PortClipsAndPenSizeAreGivenBackAfterEveryTool) {
    for (const u16 tool : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        test::EditorMachine m(kTap);
        editor.tool = tool;
        // The tool starts with another port current, and that port has a clip and pen size of its
        // own, so a tool that disturbs either port's state shows up below.
        SetPort(editor.window);
        Rect windowClip{}, after{};
        GetClipRect(&windowClip);
        SetPort(GetScreenPort());
        const Rect screenClip{10, 20, 30, 40};
        SetClipRect(&screenClip);
        SetPenSize(4);
        PenDown();
        // The current port is checked first because GetClipRect reads whichever port is current.
        EXPECT_EQ(GetPort(), GetScreenPort()) << tool;
        GetClipRect(&after);
        EXPECT_EQ(std::memcmp(&after, &screenClip, sizeof after), 0) << tool;
        EXPECT_EQ(GetPenSize(), 4) << tool;
        SetPort(editor.window);
        GetClipRect(&after);
        EXPECT_EQ(std::memcmp(&after, &windowClip, sizeof after), 0) << tool;
    }
}

TEST(ToolDispatch, TheNextActionCommitsTheLastAndOnlyDrawingToolsStayPending) {
    const struct {
        u16 tool;
        u8 pending;
    } cases[] = {{0, 1}, {3, 1}, {4, 1}, {8, 1}, {10, 1}, {9, 0}, {2, 0}, {11, 0}, {12, 1}};
    for (const auto& c : cases) {
        // Two taps: one for the brush dot, one for the tool under test.
        test::EditorMachine m(std::string(kTap) + kTap);
        editor.tool = 8;
        PenDown();  // a brush dot at canvas (136, 70)
        EXPECT_FALSE(CanvasBlack(136, 70));
        editor.tool = c.tool;
        PenDown();
        EXPECT_TRUE(CanvasBlack(136, 70)) << c.tool << ": the dot was committed";
        EXPECT_EQ(editor.pending, c.pending) << c.tool;
        // The dot's commit alone marks the picture modified, so this holds even for tools that
        // leave nothing pending.
        EXPECT_TRUE(IsModified()) << c.tool;
    }
}

TEST(ToolDispatch, LinesAndShapesAnchorTheReadoutAtThePenDownPoint) {
    for (const u16 tool : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        test::EditorMachine m(Down(kPen) + Move({kPen.x + 10, kPen.y + 5}) + "up\n");
        // A stale anchor: tools 3 to 7 must replace it with the pen-down point in canvas
        // coordinates, and the others must clear it.
        editor.anchorSet = 1;
        editor.anchor = {5, 5};
        editor.tool = tool;
        PenDown();
        const bool anchored = tool >= 3 && tool <= 7;
        EXPECT_EQ(editor.anchorSet, anchored ? 1 : 0) << tool;
        if (anchored) {
            EXPECT_EQ(editor.anchor.x, 136) << tool;
            EXPECT_EQ(editor.anchor.y, 70) << tool;
        }
    }
}

TEST(ToolDispatch, TrackPenStepWaitsForMovementAndReportsTheLift) {
    // The first move goes to where the pen already is, so the first step has to pass over it and
    // return with the second, (205, 118).
    test::EditorMachine m(Down(kPen) + Move(kPen) + Move({kPen.x + 5, kPen.y + 2}) + "up\n");
    u8 event[kEventRecordSize] = {};
    u16 error = 0;
    for (int i = 0; i < 100 && EventTypeOf(event) != kPenDown; ++i) GetEvent(event, &error);
    i16 x = kX, y = kY;
    EXPECT_NE(TrackPenStep(&x, &y), 0);
    EXPECT_EQ(x, 205);
    EXPECT_EQ(y, 118);
    // lastPen keeps the point the step started from, while x and y are overwritten with the new
    // one.
    EXPECT_EQ(editor.lastPen.x, kX);
    EXPECT_EQ(editor.lastPen.y, kY);
    // A lift returns 0 and leaves the point as it was.
    EXPECT_EQ(TrackPenStep(&x, &y), 0);
    EXPECT_EQ(x, 205);
    EXPECT_EQ(y, 118);
}

}  // namespace
