// Resizing a floating selection by dragging its border band.
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "src/selection/view_drawing.h"

namespace {

// The range is half open: with start 10 and extent 5, 9 gives -1, 10 to 14 give 0 and 15 gives 1.
i16 Direction(i16 p, i16 start, i16 extent) {
    if (p < start) return -1;
    return p >= start + extent ? 1 : 0;
}

}  // namespace

// Returns 0 without touching anything when the point is off the border, and the selection tool
// then drags instead. The selection must be floating, because the strips are repainted from the
// scratch port.
u8 ResizeSelection(i16 x, i16 y, u16* error) {
    *error = 0;
    if (!OnSelectionBorder(x, y)) return 0;
    Rect inner = selection.rect;
    InsetRect(&inner, SelectionBorderWidth());
    // Near a corner both of its edges move, near a side only that side.
    const i16 h = Direction(x, inner.x, inner.width), v = Direction(y, inner.y, inner.height);
    const Rect kept = selection.rect;
    // The fixed corner lies opposite the grabbed edge. With x 10 and width 20, the right edge
    // gives fixed 10 and moving 29, otherwise fixed 29 and moving 10. An axis with direction 0
    // never moves, so its size stays.
    Point16 fixed{kept.x, kept.y}, moving{kept.x, kept.y};
    if (h == 1)
        moving.x = static_cast<i16>(moving.x + kept.width - 1);
    else
        fixed.x = static_cast<i16>(fixed.x + kept.width - 1);
    if (v == 1)
        moving.y = static_cast<i16>(moving.y + kept.height - 1);
    else
        fixed.y = static_cast<i16>(fixed.y + kept.height - 1);

    // Every step scales from the pixels the stroke started with, so dragging back
    // and forth loses nothing.
    Bitmap* unscaled = selection.bitmap;
    // During the stroke the original belongs to this function, so the loop frees only scaled
    // copies.
    selection.bitmap = nullptr;
    Point16 previous = moving, current = moving;
    i16 nx = x, ny = y;
    const ViewDrawing saved = BeginViewDrawing();
    while (*error == 0 && TrackPenStep(&nx, &ny)) {
        if (h != 0) current.x = static_cast<i16>(current.x + nx - x);
        if (v != 0) current.y = static_cast<i16>(current.y + ny - y);
        Rect a, b;
        const u16 flags = RectDifference(&fixed, &previous, &current, &a, &b);
        RectFromPoints(&selection.rect, fixed.x, fixed.y, current.x, current.y);
        if (selection.bitmap != nullptr) {
            u16 freed = 0;
            BitmapFree(selection.bitmap, &freed);
            selection.bitmap = nullptr;
        }
        if (unscaled != nullptr)
            selection.bitmap = ScaleBitmap(unscaled, static_cast<u16>(selection.rect.width),
                                           static_cast<u16>(selection.rect.height), error);
        if (*error == 0) {
            // Only shrinking uncovers the view beneath; grown strips are painted by the bitmap.
            // After a change of side the flag is 1 and a is the whole old rectangle.
            if (flags & 1) CopyBits(editor.scratchPort, editor.window, &a, a.x, a.y);
            if (flags & 2) CopyBits(editor.scratchPort, editor.window, &b, b.x, b.y);
            DrawSelectionBitmap(1);
        }
        previous = current;
        x = nx;
        y = ny;
    }
    // One bitmap survives: the last scaled one, or the original when no step was taken or a
    // scaling failed.
    if (selection.bitmap != nullptr) {
        u16 freed = 0;
        if (unscaled != nullptr) BitmapFree(unscaled, &freed);
    } else {
        selection.bitmap = unscaled;
        if (*error != 0 || unscaled == nullptr) {
            selection.rect = kept;
            // What the failed steps uncovered shows the view beneath again.
            CopyBits(editor.scratchPort, editor.window, &editor.viewRect, editor.viewRect.x, editor.viewRect.y);
            ShowSelection();
        }
    }
    EndViewDrawing(saved);
    return 1;
}
