#include "host/stylink/graphics/shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace stylink::gfx {

namespace {

// Pixels cut off row `i` (0 = the outermost row) by a rounded corner of `corner`.
int CornerCut(int corner, int i) {
    if (corner <= 0 || i >= corner) return 0;
    const int d = corner - i;
    return corner - static_cast<int>(std::lround(std::sqrt(static_cast<double>(corner * corner - d * d))));
}

struct Span {
    int x0;
    int x1;  // inclusive; x1 < x0 is no span
};

// Row y of a box with rounded corners.
Span RoundedRow(Box box, int corner, int y) {
    if (y < box.y || y >= box.Bottom() || box.Empty()) return {0, -1};
    corner = std::min({corner, box.width / 2, box.height / 2});
    const int cut = CornerCut(corner, std::min(y - box.y, box.Bottom() - 1 - y));
    return {box.x + cut, box.Right() - 1 - cut};
}

// The rows worth visiting: those of `rows` inside the surface's bounds.
std::pair<int, int> RowsWithin(const Surface& s, int y0, int y1) {
    return {std::max(y0, s.bounds.y), std::min(y1, s.bounds.Bottom() - 1)};
}

}  // namespace

void SweepLine(Platform& p, const Surface& s, Point a, Point b, int pen, const Source& source, Combine op) {
    pen = std::max(pen, 1);
    if (a.y == b.y) {
        // Level: the pen squares along it make one box.
        const int x0 = std::min(a.x, b.x);
        return Draw(p, s, {x0, a.y, std::max(a.x, b.x) - x0 + pen, pen}, source, op);
    }
    const int ymin = std::min(a.y, b.y);
    const int ymax = std::max(a.y, b.y);
    // Per row of the line, the least and greatest x of its points.
    std::vector<Span> rows(static_cast<std::size_t>(ymax - ymin + 1), Span{INT_MAX, INT_MIN});
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (Point q = a;;) {
        Span& r = rows[static_cast<std::size_t>(q.y - ymin)];
        r.x0 = std::min(r.x0, q.x);
        r.x1 = std::max(r.x1, q.x);
        if (q == b) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, q.x += sx;
        if (e2 <= dx) err += dx, q.y += sy;
    }
    // Row y of the swept area holds the pen squares of rows y - pen + 1 .. y; x is
    // monotone along a line, so their extremes are at the two ends of that range.
    const auto [first, last] = RowsWithin(s, ymin, ymax + pen - 1);
    for (int y = first; y <= last; ++y) {
        const Span& lo = rows[static_cast<std::size_t>(std::max(ymin, y - pen + 1) - ymin)];
        const Span& hi = rows[static_cast<std::size_t>(std::min(ymax, y) - ymin)];
        DrawSpan(p, s, y, std::min(lo.x0, hi.x0), std::max(lo.x1, hi.x1) + pen - 1, source, op);
    }
}

void FillRounded(Platform& p, const Surface& s, Box box, int corner, const Source& source, Combine op) {
    if (corner <= 0) return Draw(p, s, box, source, op);
    const auto [first, last] = RowsWithin(s, box.y, box.Bottom() - 1);
    for (int y = first; y <= last; ++y) {
        const Span r = RoundedRow(box, corner, y);
        if (r.x0 <= r.x1) DrawSpan(p, s, y, r.x0, r.x1, source, op);
    }
}

int FrameThickness(std::uint16_t style) {
    if (style == 0) return 0;
    return (style & 3) != 0 ? style & 3 : 1;
}

Box FrameRect(std::uint16_t style, Box inner) {
    const int t = FrameThickness(style);
    Box outer{inner.x - t, inner.y - t, inner.width + 2 * t, inner.height + 2 * t};
    if (style & kFrameShadow) outer.width += 1, outer.height += 1;
    return outer;
}

void DrawRing(Platform& p, const Surface& s, std::uint16_t style, Box inner, int corner, const Source& source,
              Combine op) {
    const int t = FrameThickness(style);
    if (t == 0) return;
    const Box outer{inner.x - t, inner.y - t, inner.width + 2 * t, inner.height + 2 * t};
    const int innerCorner = std::max(corner - t, 0);
    const bool shadow = (style & kFrameShadow) != 0;
    const auto [first, last] = RowsWithin(s, outer.y, outer.Bottom() - (shadow ? 0 : 1));
    for (int y = first; y <= last; ++y) {
        if (y == outer.Bottom()) {  // the shadow's row
            DrawSpan(p, s, y, outer.x + 1, outer.Right(), source, op);
            continue;
        }
        const Span o = RoundedRow(outer, corner, y);
        const Span i = RoundedRow(inner, innerCorner, y);
        if (i.x0 > i.x1) {
            DrawSpan(p, s, y, o.x0, o.x1, source, op);
        } else {
            if (o.x0 < i.x0) DrawSpan(p, s, y, o.x0, i.x0 - 1, source, op);
            if (i.x1 < o.x1) DrawSpan(p, s, y, i.x1 + 1, o.x1, source, op);
        }
        if (shadow && y > outer.y) DrawSpan(p, s, y, outer.Right(), outer.Right(), source, op);
    }
}

}  // namespace stylink::gfx
