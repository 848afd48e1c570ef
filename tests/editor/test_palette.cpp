// The palette's controls and the position read-out, through the canvas window's
// event handler.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/event_record.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/text.h"
#include "tests/editor/tool_session.h"
#include "tests/support/editor.h"
#include "tests/support/places.h"

namespace {

u8 Activate(u16 id) {
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kControlActivated);
    SetEventControl(event, id);
    u8 exitFlag = 1;
    u16 error = 0;
    const u8 handled = EditorHandleEvent(event, &exitFlag, &error);
    EXPECT_EQ(exitFlag, 0);
    return handled;
}

TEST(Palette, TheChosenPenSizeIsConsumedAnotherOneChangesTheSize) {
    test::EditorMachine m;
    EXPECT_EQ(Activate(0x802a), 1) << "size 3 is chosen already";
    EXPECT_EQ(GetPenSize(), 3);
    EXPECT_EQ(Activate(0x802d), 0) << "passed on, so the platform shows the new choice";
    EXPECT_EQ(GetPenSize(), 6);
}

TEST(Palette, ToolButtonsChooseTheToolAndMoveTheHighlight) {
    test::EditorMachine m;
    const struct {
        u16 button, tool, pointer;
    } cases[] = {{0x800f, 0, 1}, {0x8010, 1, 2}, {0x8013, 11, 4}, {0x801c, 12, 3}, {0x8019, 5, 3}};
    for (const auto& c : cases) {
        const u16 before = editor.toolButton;
        EXPECT_EQ(Activate(c.button), 1);
        EXPECT_EQ(editor.tool, c.tool);
        EXPECT_EQ(editor.toolPointer, c.pointer);
        EXPECT_EQ(ControlValue(GetControl(editor.window, c.button)), 1);
        EXPECT_EQ(ControlValue(GetControl(editor.window, before)), 0);
    }
    EXPECT_EQ(Activate(0x801b), 0) << "no role: passed on";
}

TEST(Palette, PatternWellsAndThePatternModeButton) {
    test::EditorMachine m;
    EXPECT_EQ(Activate(0x8022), 1);
    EXPECT_EQ(editor.currentPattern, 2);
    u8 pattern[8];
    GetPattern(pattern);
    EXPECT_EQ(pattern[0], 0x55);
    EXPECT_EQ(pattern[1], 0xAA);
    EXPECT_EQ(Activate(0x801f), 1);
    EXPECT_EQ(GetPatternMode(), 3);
    EXPECT_EQ(ControlValue(GetControl(editor.window, 0x801f)), 1);
    EXPECT_EQ(Activate(0x801f), 1);
    EXPECT_EQ(GetPatternMode(), 0);
}

// The pixels of the screen under the read-out's 19 character cells.
std::vector<u16> ReadoutPixels() {
    std::vector<u16> pixels;
    SetPort(GetScreenPort());
    void* previous = SetFont(editor.readoutFont);
    const i16 width = static_cast<i16>(19 * GetCharWidth()), height = GetFontHeight();
    SetFont(previous);
    for (i16 y = 50; y < 50 + height; ++y)
        for (i16 x = 350; x < 350 + width; ++x) pixels.push_back(GetPixel(x, y));
    return pixels;
}

TEST(Palette, TheReadOutClampsToTheCanvasAndRightAlignsItsNumbers) {
    test::EditorMachine m;
    // Canvas point (-5, 500): outside the canvas on both sides.
    ShowPosition(static_cast<i16>(editor.viewRect.x - 5), static_cast<i16>(editor.viewRect.y + 500));
    const auto shown = ReadoutPixels();

    // The text it must be, drawn in the read-out's font at the same place.
    SetPort(GetScreenPort());
    const Rect r{350, 50, 100, 10};
    EraseRect(&r, 0);
    void* previous = SetFont(editor.readoutFont);
    const char* expected = "   0, 399:   0,   0";
    DrawText(expected, static_cast<i16>(std::strlen(expected)), 350, 50);
    SetFont(previous);
    EXPECT_EQ(shown, ReadoutPixels());
}

TEST(Palette, ThePointerShapeFollowsThePenOverTheView) {
    test::EditorMachine m;
    const auto moved = [](i16 x, i16 y) {
        u8 event[kEventRecordSize] = {};
        SetEventPoint(event, x, y);
        UpdatePointerShape(event);
    };
    moved(static_cast<i16>(editor.viewRect.x + 5), static_cast<i16>(editor.viewRect.y + 5));
    EXPECT_EQ(editor.shownPointer, 3) << "the brush's cross hair";
    EXPECT_EQ(m.platform().text.pointerShape, editor.pointerShapes[3]);
    moved(5, 5);
    EXPECT_EQ(editor.shownPointer, 0) << "outside the view";
    EXPECT_EQ(m.platform().text.pointerShape, editor.pointerShapes[0]);
}

TEST(Palette, TheEraserButtonsDoubleTapClearsTheViewUndoably) {
    test::EditorMachine m;
    SetPort(editor.window);
    const Rect blot{static_cast<i16>(editor.viewRect.x + 10), static_cast<i16>(editor.viewRect.y + 10), 8, 8};
    PaintRect(&blot, 0);
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kControlEvent);
    SetEventControl(event, 0x8010);
    SetControlEventFlag(event, 1);
    u8 exitFlag;
    u16 error;
    EXPECT_EQ(EditorHandleEvent(event, &exitFlag, &error), 1);
    SetPort(editor.window);
    EXPECT_EQ(GetPixel(static_cast<i16>(editor.viewRect.x + 12), static_cast<i16>(editor.viewRect.y + 12)), 0);
    EXPECT_EQ(editor.pending, 1);
}

}  // namespace

namespace {

// Draw A, draw B, clear with the eraser's double tap, Undo: both strokes come back,
// for the clear is an action of its own and B went into the canvas before it.
TEST(Palette, UndoAfterTheEraserClearTakesBackOnlyTheClear) {
    using namespace test;
    const auto shots = RunTools(places::Drag({200, 200}, {300, 250}) + places::Drag({250, 120}, {400, 300}) + "SHOT\n" +
                                kEraser + kEraser + "SHOT\n" + kUndo + "SHOT\n");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1].CountBlack(kViewX, kViewY, kViewWidth, kViewHeight), 0) << "the clear";
    EXPECT_GT(shots[0].CountBlack(kViewX, kViewY, kViewWidth, kViewHeight), 500);
    EXPECT_EQ(Differing(shots[2], shots[0], kViewX, kViewY, kViewWidth, kViewHeight), 0);
}

}  // namespace

namespace {

// The chosen pen size shows inverted, centred on the picture's line (x 8..28) and
// clear of the box's frame at x 4, whichever size it is.
TEST(Palette, TheChosenPenSizeSitsInsideItsBox) {
    using namespace test;
    std::string script;
    for (int size = 1; size <= 6; ++size) script += PenSize(size) + "SHOT\n";
    const auto shots = RunTools(script);
    ASSERT_EQ(shots.size(), 6u);
    constexpr int kFirstRows[] = {245, 253, 261, 269, 277, 284};  // the top row of each size's control
    for (int size = 1; size <= 6; ++size) {
        const Picture& shot = shots[static_cast<std::size_t>(size - 1)];
        const int y = kFirstRows[size - 1];
        int left = -1, right = -1;
        for (int x = 5; x < 50; ++x)  // the box's frame is at x 4 and 53
            if (shot.Black(x, y)) {
                if (left < 0) left = x;
                right = x;
            }
        EXPECT_FALSE(shot.Black(5, y)) << size;
        EXPECT_GT(left, 5) << size;
        EXPECT_EQ(left + right, 8 + 28) << size << ": " << left << ".." << right;
    }
}

}  // namespace
