// Rotate: the selection turned a quarter turn about its top-left corner.
#include "src/editor/editor.h"
#include "src/platform/ports.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "src/selection/view_drawing.h"

void RotateSelection() {
    // The scratch port holds the picture beneath only while the selection floats.
    if (!BeginPixelEdit()) return;
    u16 error = 0;
    RotateBitmap(&selection.bitmap, static_cast<u8>((BitmapOrientation(selection.bitmap) + 1) & 3), &error);
    if (error != 0) return;
    const ViewDrawing saved = BeginViewDrawing();
    const i16 width = selection.rect.width;
    selection.rect.width = selection.rect.height;
    selection.rect.height = width;
    CopyBits(editor.scratchPort, editor.window, &editor.viewRect, editor.viewRect.x, editor.viewRect.y);
    ShowSelection();
    EndViewDrawing(saved);
    RefreshMagnified();
    editor.pending = 1;
}
