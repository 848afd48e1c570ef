// The selection tool's pen-down, and the border band a pen-down resizes from.
#include "host/bios/keyboard.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/platform/rects.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"

namespace {

constexpr u8 kEitherShift = 0x03;
constexpr i16 kBorderBand = 6;
// In the magnified mode the selection lives in the actual-size work area, where a
// pixel is eight on the display.
constexpr i16 kMagnifiedBorderBand = 2;

}  // namespace

i16 SelectionBorderWidth() { return editor.fatBits ? kMagnifiedBorderBand : kBorderBand; }

u8 OnSelectionBorder(i16 x, i16 y) {
    Rect inner = selection.rect;
    InsetRect(&inner, SelectionBorderWidth());
    return PointInRect(x, y, &inner) ? 0 : 1;
}

SelectionPlace SelectionPlaceAt(i16 x, i16 y) {
    if (!SelectionActive() || !PointInRect(x, y, &selection.rect)) return kOffSelection;
    return OnSelectionBorder(x, y) ? kOnSelectionBorder : kInsideSelection;
}

void SelectionTool(i16 x, i16 y) {
    u16 error = 0;
    const bool shift = (bios::KeyboardService(bios::kShiftFlags) & kEitherShift) != 0;
    SetAnchor(x, y);
    const bool inside = SelectionActive() && PointInRect(x, y, &selection.rect);
    const bool lift = inside && selection.state == kSelectionMarked;
    const bool drop = selection.state == kSelectionDropped || (selection.state == kSelectionFloating && !inside);
    if (lift) LiftSelection(shift ? 1 : 0, &error);
    if (drop) {
        HideMarquee();
        SetSelectionState(kSelectionNone);
        CommitView();
    }
    if (selection.state == kSelectionMarked) HideMarquee();
    if (selection.state == kSelectionFloating) {
        if (!ResizeSelection(x, y, &error)) DragSelection(x, y, &error);
    } else {
        TrackMarquee(x, y, &error);
        // Marking changes no pixel: there is nothing for the canvas to take.
        editor.pending = 0;
        SetSelectionState(kSelectionMarked);
        HideMarquee();
        CaptureSelection(&error);
        ShowSelection();
    }
}
