// The selection's state and the transitions that the menus follow.
#include "abi/commands.h"
#include "src/editor/editor.h"
#include "src/menu/menu.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

SelectionState selection;

void SetSelectionState(u16 state) {
    // Lifting a marked selection (2 to 1) is active on both sides, so the menus are left alone;
    // dropping it (1 to 3) disables the commands.
    if (SelectionActive() != SelectionActive(state)) {
        const u8 enabled = SelectionActive(state) ? 1 : 0;
        EnableCommandRange(kCutCommand, kCopyCommand, enabled);
        EnableCommandRange(kCopyToFileCommand, kRotateCommand, enabled);
    }
    selection.state = state;
}

void Deselect() {
    if (!SelectionActive()) return;
    HideMarquee();
    if (selection.state == kSelectionFloating) {
        // Floating pixels are only in the window, so the flag has the next commit carry them to
        // the canvas; a marked selection has changed none.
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
    // Unlike Deselect, this marks nothing as pending and leaves a marked selection as it is.
    if (selection.state == kSelectionFloating) SetSelectionState(kSelectionNone);
}
