// The canvas window as start-up leaves it.
#include <gtest/gtest.h>

#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/resources/resource_ids.h"
#include "tests/support/editor.h"

namespace {

struct R {
    int x, y, width, height;
};

// Each side is compared by itself, so a failure shows which one differs, and `what` names the
// rectangle.
void ExpectRect(const Rect& got, R want, const char* what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
}

TEST(EditorCreate, LaysTheWindowOutBelowTheMenuArea) {
    test::EditorMachine m;
    const u8* window = GetWindowInfo(editor.window);
    ExpectRect(WindowRectOf(window), {0, 34, 640, 366}, "window");
    ExpectRect(editor.areaRect, {64, 46, 567, 305}, "areaRect");
    // The view is 16 less than the area each way, 567 - 16 = 551 and 305 - 16 = 289, which leaves
    // room for the two bars.
    ExpectRect(editor.viewRect, {64, 46, 551, 289}, "viewRect");
    // Same size as the view but counted from the canvas's own corner, which fits both bars
    // standing at 0.
    ExpectRect(editor.canvasRect, {0, 0, 551, 289}, "canvasRect");
    ExpectRect(editor.penArea, {64, 46, 551, 289}, "penArea");
}

TEST(EditorCreate, BothBarsShowWithTheirRanges) {
    test::EditorMachine m;
    const u8* vertical = GetControl(editor.window, kVerticalBar);
    const u8* horizontal = GetControl(editor.window, kHorizontalBar);
    // The view ends at x = 64 + 551, so a bar at 64 + 552 leaves one pixel between them; the
    // horizontal bar does the same below.
    ExpectRect(ControlRectOf(vertical), {64 + 552, 46, 14, 289}, "vertical bar");
    ExpectRect(ControlRectOf(horizontal), {64, 46 + 290, 551, 14}, "horizontal bar");
    // A bar's maximum is what the view cannot show at once: 111 + 289 = 400 rows, and 89 + 551 =
    // 640 columns for the other bar.
    EXPECT_EQ(ControlMaximum(vertical), 111);
    EXPECT_EQ(ControlMaximum(horizontal), 89);
    for (const u8* bar : {vertical, horizontal}) {
        EXPECT_NE(ControlState(bar), kControlHidden);
        EXPECT_EQ(ControlEnabled(bar), 1);
        EXPECT_EQ(ControlPageStep(bar), 20);
        EXPECT_EQ(ControlValue(bar), 0);
    }
}

TEST(EditorCreate, StartsWithTheBrushPatternZeroAndPenSizeThree) {
    test::EditorMachine m;
    EXPECT_EQ(editor.tool, 8);
    // The tool number and its button's control id are kept apart, so both are checked, then the
    // button's value, where 1 means chosen.
    EXPECT_EQ(editor.toolButton, 0x8015);
    EXPECT_EQ(ControlValue(GetControl(editor.window, 0x8015)), 1) << "brush highlighted";
    EXPECT_EQ(ControlValue(GetControl(editor.window, 0x802a)), 1) << "size 3 chosen";
    EXPECT_EQ(GetPenSize(), 3);
    EXPECT_EQ(editor.currentPattern, 0);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.pending, 0);
    EXPECT_EQ(editor.lastPen.x, editor.viewRect.x);
    EXPECT_EQ(editor.lastPen.y, editor.viewRect.y);
    u8 pattern[8];
    GetPattern(pattern);
    // Pattern 0 has every bit set in all eight rows.
    for (u8 row : pattern) EXPECT_EQ(row, 0xFF);
}

}  // namespace
