// Following the pen: a new rectangle dragged out, a floating selection dragged.
#include "src/editor/commit.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

// The pen-down point stays the fixed corner, and the opposite corner follows the pen until
// TrackPenStep returns 0.
void TrackMarquee(i16 x, i16 y, u16* error) {
    *error = 0;
    selection.rect = {x, y, 0, 0};
    DrawMarquee();
    const Point16 anchor{x, y};
    Point16 previous = anchor, current = anchor;
    const ViewDrawing saved = BeginViewDrawing();
    while (TrackPenStep(&current.x, &current.y)) {
        Rect a, b;
        // Both rectangles share the anchor; the areas a and b are repainted before the new outline
        // is drawn, so the repaint cannot wipe it.
        RectDifference(&anchor, &previous, &current, &a, &b);
        RefreshRect(&a, editor.window);
        RefreshRect(&b, editor.window);
        RectFromPoints(&selection.rect, anchor.x, anchor.y, current.x, current.y);
        DrawMarquee();
        previous = current;
    }
    EndViewDrawing(saved);
}

void MoveSelectionBy(i16 deltaX, i16 deltaY) {
    const Rect old = selection.rect;
    OffsetRect(&selection.rect, deltaX, deltaY);
    const Rect& now = selection.rect;
    // The column the move uncovers, as wide as the step: with old.x 10 and width 20, deltaX 3
    // gives columns 10 to 12 and deltaX -3 gives 27 to 29.
    const Rect a{deltaX >= 0 ? old.x : static_cast<i16>(now.x + old.width), old.y,
                 static_cast<i16>(deltaX >= 0 ? deltaX : -deltaX), old.height};
    const Rect b{old.x, deltaY >= 0 ? old.y : static_cast<i16>(now.y + old.height), old.width,
                 static_cast<i16>(deltaY >= 0 ? deltaY : -deltaY)};
    const ViewDrawing saved = BeginViewDrawing();
    CopyBits(editor.scratchPort, editor.window, &a, a.x, a.y);
    CopyBits(editor.scratchPort, editor.window, &b, b.x, b.y);
    EndViewDrawing(saved);
    DrawSelectionBitmap(1);
}

void DragSelection(i16 x, i16 y, u16* error) {
    *error = 0;
    i16 nx = x, ny = y;
    while (TrackPenStep(&nx, &ny)) {
        // MoveSelectionBy shifts the rectangle already moved, so each step passes the movement
        // since the last one: pen x 5, 8, 12 gives 3, then 4.
        MoveSelectionBy(static_cast<i16>(nx - x), static_cast<i16>(ny - y));
        x = nx;
        y = ny;
    }
}
