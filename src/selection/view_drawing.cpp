/*
 * Brackets drawing in the canvas window with a saved port and clip, and prepares the selection for
 * commands that change its pixels.
 */
#include "src/selection/view_drawing.h"

#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/platform/ports.h"
#include "src/selection/selection.h"

ViewDrawing BeginViewDrawing() {
    ViewDrawing saved{GetPort(), {}};
    SetPort(editor.window);
    // Read after SetPort, so that the saved clip is the canvas window's and not that of the
    // caller's port.
    GetClipRect(&saved.clip);
    SetClipRect(&editor.viewRect);
    return saved;
}

void EndViewDrawing(const ViewDrawing& saved) {
    // The window is made current again first, because its clip must go back before the caller's
    // port does.
    SetPort(editor.window);
    SetClipRect(&saved.clip);
    SetPort(saved.port);
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    const i16 left = a.x > b.x ? a.x : b.x;
    const i16 top = a.y > b.y ? a.y : b.y;
    // Edges that only touch count as not meeting: x 0 with width 10 against x 10 gives right 10
    // and left 10, so the result is empty.
    const i32 right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const i32 bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, static_cast<i16>(right - left), static_cast<i16>(bottom - top)};
}

void RefreshMagnified() {
    if (editor.fatBits) RenderFatBits();
}

void CommitBeforeEdit() {
    HideMarquee();
    if (editor.pending) CommitRect(&editor.viewRect, editor.window);
}

bool BeginPixelEdit() {
    if (!SelectionActive()) return false;
    CommitBeforeEdit();
    u16 error = 0;
    // Lifting follows the commit, so the earlier action is already in the canvas when the
    // selection starts to float.
    LiftSelection(0, &error);
    return error == 0 && selection.state == kSelectionFloating && selection.bitmap != nullptr;
}
