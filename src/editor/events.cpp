#include "src/editor/events.h"

#include "src/editor/commit.h"
#include "src/editor/controls.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/editor/selection_hooks.h"
#include "src/editor/tools/text.h"
#include "src/editor/tools/tool_table.h"
#include "src/editor/view.h"
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "src/platform/text.h"
#include "src/resources/resource_ids.h"

namespace {

u8 ControlActivated(u16 id) {
    if (ToolOfButton(id) != nullptr) {
        SelectTool(id);
        return 1;
    }
    if (id == kUndoButton) {
        Undo();
        return 1;
    }
    if (id == kMagnifierButton) {
        SetFatBits(editor.fatBits ? 0 : 1);
        return 1;
    }
    if (id == kPatternModeButton) {
        editor.patternMode = editor.patternMode == 0 ? 3 : 0;
        SetPatternMode(editor.patternMode);
        SetButtonState(editor.window, kPatternModeButton, editor.patternMode == 3 ? 1 : 0);
        return 1;
    }
    if (id >= kFirstWell && id <= kLastWell) {
        TogglePatternMark(editor.window, static_cast<u16>(kFirstWell + editor.currentPattern));
        editor.currentPattern = static_cast<u16>(id - kFirstWell);
        SetPattern(editor.patternTable + 8 * editor.currentPattern);
        TogglePatternMark(editor.window, id);
        return 1;
    }
    if (id >= kFirstSizeButton && id <= kLastSizeButton) {
        const i16 size = static_cast<i16>(id - (kFirstSizeButton - 1));
        if (GetPenSize() == size) return 1;
        // The platform's default handling then shows the new choice.
        SetPenSize(size);
        return 0;
    }
    return 0;
}

// The clear is an action like a stroke: the one before goes into the canvas first,
// so that Undo takes back the clear alone.
void ClearView() {
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    ShowCaret(0);
    if (editor.pending) CommitView();
    ForgetUndo();
    Rect view = editor.viewRect;
    EraseRect(&view, 0);
    editor.pending = 1;
    if (editor.fatBits) RenderFatBits();
    SetPort(previousPort);
}

u8 ControlEvent(const u8* event) {
    if (ControlEventFlag(event) == 0) return 0;
    const u16 id = EventControl(event);
    if (id == kEraserButton) {
        ClearView();
        return 1;
    }
    return id == kSelectionButton ? 1 : 0;
}

// The read-out shows the canvas point under the pen: in the magnified mode the
// work-area pixel that the display's cell shows.
void ShowReadout(i16 x, i16 y) {
    if (editor.fatBits) DisplayToWork(&x, &y);
    ShowPosition(x, y);
}

bool IsScrollBar(u16 id) { return id == kVerticalBar || id == kHorizontalBar; }

// A bar reports its previous and its new value; it never sets its own. The view
// moves by the change and the bars take the origin the view ended at, so the thumb
// follows and the bar's next step starts from where the view is.
void ScrollBarChanged(const u8* event) {
    const i16 change = static_cast<i16>(ScrollNewValue(event) - ScrollOldValue(event));
    const u16 id = EventControl(event);
    // The selection keeps no place on the picture while it scrolls: a floating one
    // is put down into the commit, a marked one ends.
    Deselect();
    if (editor.pending) CommitView();
    if (id == kVerticalBar)
        ScrollView(0, change);
    else
        ScrollView(change, 0);
    UpdateScrollBars(1);
    if (editor.fatBits) RenderFatBits();
}

}  // namespace

void SelectTool(u16 controlId) {
    const Tool* tool = ToolOfButton(controlId);
    if (tool == nullptr) return;
    SetButtonState(editor.window, editor.toolButton, 0);
    ChooseTool(*tool);
    // The caret shows only while the text tool can type at it.
    if (editor.tool != kTextTool) ShowCaret(0);
    if (editor.tool != kSelectionTool) Deselect();
}

void ChooseTool(const Tool& tool) {
    editor.tool = tool.number;
    editor.toolButton = tool.button;
    editor.toolPointer = tool.pointer;
    SetButtonState(editor.window, tool.button, 1);
}

void UpdatePointerShape(const u8* event) {
    i16 x = EventX(event), y = EventY(event);
    if (editor.fatBits) DisplayToWork(&x, &y);
    u16 index = kPlatformPointer;
    if (PointInRect(x, y, &editor.viewRect)) {
        switch (SelectionPlaceAt(x, y)) {
            case kOffSelection: index = editor.toolPointer; break;
            case kInsideSelection: break;  // the platform's own pointer over what a drag moves
            case kOnSelectionBorder: index = kBorderPointer; break;
        }
    }
    if (index == editor.shownPointer) return;
    editor.shownPointer = index;
    SetPointerShape(editor.pointerShapes[index]);
}

namespace {

u8 HandleEvent(u8* event, u8* exitFlag) {
    *exitFlag = 0;
    if (AnimateMarquee() && editor.fatBits) RenderFatBits();
    const i16 x = EventX(event), y = EventY(event);
    const bool inside = PointInRect(x, y, &editor.penArea) != 0;
    if (EventTypeOf(event) == kPenDown && inside) DispatchTool(x, y);
    switch (EventTypeOf(event)) {
        case kPenMoved:
        case kPenUp:
            UpdatePointerShape(event);
            if (inside) ShowReadout(x, y);
            return 0;
        case kPenDown: return 0;
        case kKeyEvent:
            // A key without a character (a cursor key) would type its scan code.
            if (editor.tool != kTextTool || EventNonCharacter(event) != 0) return 0;
            TextKey(static_cast<u8>(EventKey(event)));
            return 1;
        case kControlEvent: return ControlEvent(event);
        case kControlActivated:
            // The lift that ends a drag of the thumb can carry its last move.
            if (IsScrollBar(EventControl(event))) {
                if (ScrollNewValue(event) != ScrollOldValue(event)) ScrollBarChanged(event);
                return 0;
            }
            return ControlActivated(EventControl(event));
        case kScrollTracking:
            if (IsScrollBar(EventControl(event))) ScrollBarChanged(event);
            return 0;
        default: return 0;
    }
}

}  // namespace

u8 EditorHandleEvent(u8* event, u8* exitFlag, u16* /*error*/) {
    // What the handler draws (the palette's marks, the read-out, a scroll) goes to
    // the canvas window, also while a dialog's port is the current one.
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    const u8 handled = HandleEvent(event, exitFlag);
    SetPort(previousPort);
    return handled;
}
