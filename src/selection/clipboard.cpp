#include "src/selection/clipboard.h"

#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/platform/ports.h"
#include "src/resources/resource_ids.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

void StoreCopy(Bitmap* source, Bitmap** slot, u16* error) {
    *error = 0;
    if (selection.state == kSelectionMarked) {
        LiftSelection(0, error);
        source = selection.bitmap;
    }
    if (*error == 0 && *slot != nullptr) {
        BitmapFree(*slot, error);
        *slot = nullptr;
    }
    if (*error == 0 && source != nullptr) *slot = BitmapClone(source, error);
}

void CutSelection(u16* error) {
    *error = 0;
    if (!SelectionActive()) return;
    CommitBeforeEdit();
    const ViewDrawing saved = BeginViewDrawing();
    StoreCopy(selection.bitmap, &selection.clipboard, error);
    // A lift that failed left the pixels in the picture, marked: nothing is cut.
    if (selection.state == kSelectionFloating) {
        HideMarquee();
        CopyBits(editor.scratchPort, editor.window, &selection.rect, selection.rect.x, selection.rect.y);
        editor.pending = 1;
        SetSelectionState(kSelectionDropped);
    }
    EndViewDrawing(saved);
    RefreshMagnified();
}

void CopySelection(u16* error) {
    *error = 0;
    if (!SelectionActive()) return;
    StoreCopy(selection.bitmap, &selection.clipboard, error);
    RefreshMagnified();
}

namespace {

// Every paste: what the window shows, a selection floating until now included,
// becomes the picture beneath, and the canvas, so that Undo takes back the paste
// alone; then `fill` puts the pixels into the selection bitmap, which floats at
// the view's top-left with the selection tool chosen.
template <typename Fill>
void FloatAtViewCorner(Fill fill, u16* error) {
    CommitBeforeEdit();
    SetSelectionState(kSelectionFloating);
    SelectTool(kSelectionButton);
    const ViewDrawing saved = BeginViewDrawing();
    SnapshotView(0);
    editor.pending = 1;
    fill();
    if (*error == 0 && selection.bitmap != nullptr) {
        selection.rect = {editor.viewRect.x, editor.viewRect.y, static_cast<i16>(BitmapWidth(selection.bitmap)),
                          static_cast<i16>(BitmapHeight(selection.bitmap))};
        ShowSelection();
    }
    EndViewDrawing(saved);
    RefreshMagnified();
}

}  // namespace

void PasteClipboard(u16* error) {
    *error = 0;
    if (selection.state == kSelectionNone || selection.clipboard == nullptr) return;
    FloatAtViewCorner([error] { StoreCopy(selection.clipboard, &selection.bitmap, error); }, error);
}

void PasteBitmap(Bitmap* b, u16* error) {
    *error = 0;
    FloatAtViewCorner(
        [b] {
            u16 freed = 0;
            if (selection.bitmap != nullptr) BitmapFree(selection.bitmap, &freed);
            selection.bitmap = b;
        },
        error);
}
