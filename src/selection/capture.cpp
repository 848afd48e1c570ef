// Taking the pixels under the selection, and lifting a marked selection.
#include "src/editor/editor.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

void SnapshotView(u8 clear) {
    const ViewDrawing saved = BeginViewDrawing();
    CopyBits(editor.window, editor.scratchPort, &editor.viewRect, editor.viewRect.x, editor.viewRect.y);
    if (clear) {
        SetPort(editor.scratchPort);
        EraseRect(&selection.rect, 0);
        SetPort(editor.window);
    }
    EndViewDrawing(saved);
}

void CaptureSelection(u16* error) {
    *error = 0;
    if (!SelectionActive()) return;
    if (selection.bitmap != nullptr) {
        u16 freed = 0;
        BitmapFree(selection.bitmap, &freed);
        selection.bitmap = nullptr;
    }
    const Rect r = selection.rect;
    Bitmap* b = BitmapCreate(static_cast<u16>(r.width), static_cast<u16>(r.height),
                             static_cast<u8>(GetScreenOrientation()), error);
    if (*error != 0) return;
    // Outside the view the window shows its frame and palette, not the picture:
    // those parts come from the canvas, which holds everything outside the view,
    // and stay white beyond it.
    Rect inCanvas = r;
    WindowToCanvas(&inCanvas.x, &inCanvas.y);
    CopyBitmapToBitmap(editor.canvas, b, &inCanvas, 0, 0);
    const Rect shown = IntersectRects(r, editor.viewRect);
    if (shown.width > 0 && shown.height > 0)
        CopyPortToBitmap(editor.window, b, &shown, static_cast<i16>(shown.x - r.x), static_cast<i16>(shown.y - r.y));
    selection.bitmap = b;
}

void LiftSelection(u8 copy, u16* error) {
    *error = 0;
    if (selection.state != kSelectionMarked) return;
    HideMarquee();
    // The pixels are taken as the window shows them now; without them nothing may
    // leave the picture.
    CaptureSelection(error);
    if (*error != 0) {
        ShowSelection();
        return;
    }
    SnapshotView(copy ? 0 : 1);
    SetSelectionState(kSelectionFloating);
    ShowSelection();
}
