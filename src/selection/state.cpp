// The selection's state and the transitions that the menus follow.
#include "src/editor/editor.h"
#include "src/menu/menu.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

SelectionState selection;

namespace {

constexpr u16 kCut = 15, kCopy = 16, kCopyToFile = 18, kRotate = 21;

}  // namespace

void SetSelectionState(u16 state) {
    if (SelectionActive() != SelectionActive(state)) {
        const u8 enabled = SelectionActive(state) ? 1 : 0;
        EnableCommandRange(kCut, kCopy, enabled);
        EnableCommandRange(kCopyToFile, kRotate, enabled);
    }
    selection.state = state;
}

void Deselect() {
    if (!SelectionActive()) return;
    HideMarquee();
    if (selection.state == kSelectionFloating) {
        editor.pending = 1;
        SetSelectionState(kSelectionDropped);
    } else {
        SetSelectionState(kSelectionNone);
    }
    RefreshMagnified();
}

void ResetSelection() { selection = SelectionState{}; }

bool SelectionFloating() { return selection.state == kSelectionFloating; }

Bitmap* SelectionBitmap() { return SelectionActive() ? selection.bitmap : nullptr; }

void ForgetFloatingSelection() {
    if (selection.state == kSelectionFloating) SetSelectionState(kSelectionNone);
}
