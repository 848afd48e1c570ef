// Opening the canvas window and setting the editor up.
#include <iterator>

#include "src/editor/commit.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/selection_hooks.h"
#include "src/editor/tools/tool_table.h"
#include "src/editor/view.h"
#include "src/platform/controls.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/resources.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "src/resources/resource_ids.h"

namespace {

constexpr i16 kStartPenSize = 3;
// The cursors of pointer shapes 1 to 5, in the order of their indexes.
constexpr u16 kPointerResources[] = {kPencilCursor, kEraserCursor, kCrossCursor, kIBeamCursor, kArrowCursor};
// Slot 0 of pointerShapes has no resource: EditorCreate fills it from SetPointerShape, so this
// table is one shorter than the slot count.
static_assert(std::size(kPointerResources) == kPointerShapeCount - 1);

// 0x55 and 0xAA set opposite bits, so alternate rows shift by one pixel and give an even
// checkerboard.
const u8 grayPattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// Below the title strip and the menu bar, as wide as the screen.
void PlaceWindow() {
    i16 screenWidth, screenHeight;
    GetDisplaySize(&screenWidth, &screenHeight);
    // The menu bar is drawn in the current font, font 1001, at this point.
    const i16 y = static_cast<i16>(2 * (GetFontHeight() + 4) + 2);
    // With a font height of 8, y is 2 * 12 + 2 = 26, and the height shrinks by the same 26 so that
    // the window ends at the screen's bottom edge.
    SetWindowRectOf(GetWindowInfo(editor.window), {0, y, screenWidth, static_cast<i16>(screenHeight - y)});
}

// Leaves the last well's pattern set in the port, so the caller has to set the current one
// afterwards.
void PaintPatternWells() {
    for (u16 i = 0; i < 8; ++i) {
        const u8* record = GetControl(editor.window, static_cast<u16>(kFirstWell + i));
        Rect r = ControlRectOf(record);
        InsetRect(&r, 1);
        SetPattern(editor.patternTable + 8 * i);
        FillRect(&r, 0);
        DrawFrame(1, &r, 0);
    }
}

}  // namespace

// The steps share one error code: a failure makes the later guarded stages skip, so the first
// error is the one the caller sees.
void EditorCreate(u8* canvas, u16* error) {
    // The selection starts with the editor: nothing marked, nothing on the
    // clipboard.
    ResetSelection();
    editor.window = OpenForm(kCanvasForm, error);
    i16 width = 0, height = 0;
    if (*error == 0) {
        PlaceWindow();
        SetPort(editor.window);
        GetPortSize(&width, &height);
        Rect whole{0, 0, width, height};
        SetClipRect(&whole);
        // Width and height are rounded down to multiples of 8 before the margins come off: a width
        // of 645 gives 640 - 71 = 569.
        editor.areaRect = {63, 45, static_cast<i16>((width & ~7) - 71), static_cast<i16>((height & ~7) - 53)};
        InsetRect(&editor.areaRect, 1);
        editor.viewRect = editor.areaRect;
        HideScrollBars();
        HideWindow(editor.window);
        SetPattern(grayPattern);
        FillRect(&whole, 0);
        ShowWindow(editor.window, 1, 1);
        SetPort(editor.window);
        EnableWindow(editor.window);
        editor.scratchPort = NewPort(width, height, 0, error);
    }
    u16 unused;
    if (*error == 0) editor.patternTable = static_cast<u8*>(LoadResource(kPatterns, &unused, error));
    if (*error == 0) {
        for (std::size_t i = 0; i < std::size(kPointerResources) && *error == 0; ++i)
            editor.pointerShapes[i + 1] = LoadResource(kPointerResources[i], &unused, error);
        if (*error == 0) editor.readoutFont = LoadResource(kReadoutFont, &unused, error);
    }
    editor.pointerShapes[0] = SetPointerShape(nullptr);
    if (*error == 0) {
        PaintPatternWells();
        editor.currentPattern = 0;
        SetPattern(editor.patternTable);
        // The mark is an inversion, so it is drawn once here, on the well that currentPattern
        // names; ControlActivated relies on that match to remove it.
        TogglePatternMark(editor.window, kFirstWell);
        SetPatternMode(editor.patternMode);
        // SelectTool would first switch off the button in toolButton, and none has been chosen
        // yet.
        ChooseTool(*ToolNumbered(kStartTool));
        SetPenSize(kStartPenSize);
        // Size n belongs to button kFirstSizeButton + n - 1, the mapping ControlActivated
        // reverses.
        SetButtonState(editor.window, static_cast<u16>(kFirstSizeButton + kStartPenSize - 1), 1);
        // Switching the magnified mode on centres its region on lastPen, which needs a place in
        // the view even before the first stroke.
        editor.lastPen = {editor.viewRect.x, editor.viewRect.y};
        InstallCanvas(canvas, 0, 0, error);
    }
    ClearModified();
}
