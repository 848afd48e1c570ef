/*
 * Rectangle arithmetic on origin and size, where x + width is the first column outside; only the
 * window-to-canvas shift reads the shared editor state.
 */
#include <cstdlib>

#include "src/editor/editor.h"

namespace {
i16 Min(i16 a, i16 b) { return a < b ? a : b; }
i16 Max(i16 a, i16 b) { return a > b ? a : b; }
}  // namespace

// Both points are included, in either order: x of 7 and 3 gives x 3, width 5.
void RectFromPoints(Rect* r, i16 x0, i16 y0, i16 x1, i16 y1) {
    r->x = Min(x0, x1);
    r->y = Min(y0, y1);
    r->width = static_cast<i16>(std::abs(x1 - x0) + 1);
    r->height = static_cast<i16>(std::abs(y1 - y0) + 1);
}

// An empty Rect still stretches the result to its position.
void UnionRect(const Rect* a, const Rect* b, Rect* out) {
    const i16 x = Min(a->x, b->x);
    const i16 y = Min(a->y, b->y);
    const i16 right = Max(static_cast<i16>(a->x + a->width), static_cast<i16>(b->x + b->width));
    const i16 bottom = Max(static_cast<i16>(a->y + a->height), static_cast<i16>(b->y + b->height));
    *out = {x, y, static_cast<i16>(right - x), static_cast<i16>(bottom - y)};
}

// The far edges are settled last, so they win for an oversized Rect: width 10 in bounds 0 to 8
// ends at x -2.
void ConfineRect(Rect* r, const Rect* bounds) {
    if (r->x <= bounds->x) r->x = bounds->x;
    if (r->y <= bounds->y) r->y = bounds->y;
    if (r->x + r->width > bounds->x + bounds->width) r->x = static_cast<i16>(bounds->x + bounds->width - r->width);
    if (r->y + r->height > bounds->y + bounds->height) r->y = static_cast<i16>(bounds->y + bounds->height - r->height);
}

// Shifts without clamping: a point outside the view lands outside canvasRect.
void WindowToCanvas(i16* x, i16* y) {
    *x = static_cast<i16>(*x + editor.canvasRect.x - editor.viewRect.x);
    *y = static_cast<i16>(*y + editor.canvasRect.y - editor.viewRect.y);
}
