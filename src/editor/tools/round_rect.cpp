// Corners are quarter ellipses by the midpoint method in 32-bit integers: an outer
// ellipse for the outline's outer edge, an inner one for its inner edge. The
// outer ellipse leads; each time it leaves a row, that row's spans are drawn
// between the two edges, and the inner ellipse catches up to the outer's row.
#include "src/editor/tools/round_rect.h"

#include "src/platform/drawing.h"
#include "src/platform/patterns.h"

namespace {

// One quarter ellipse being walked: the point (x, y) from the top of the axis,
// its squared radii, the decision value d and the step values px, py.
struct Ellipse {
    i32 x, y, aa, bb, d, px, py;
};

Ellipse StartEllipse(i32 a, i32 b) {
    const i32 aa = a * a, bb = b * b;
    return {0, b, aa, bb, bb - aa * b + (aa >> 2), 0, 2 * aa * b};
}

// Leaving region 1: the decision value moves to the midpoint between rows.
void EnterRegion2(Ellipse& e) { e.d += (((3 * (e.aa - e.bb)) >> 1) - (e.px + e.py)) >> 1; }

struct Corners {
    i32 left, right, top, bottom;
};

void Span(i32 x0, i32 x1, i32 y) {
    PenLine(static_cast<i16>(x0), static_cast<i16>(y), static_cast<i16>(x1), static_cast<i16>(y));
}

// The row y from the corner centres, above and below, between the inner edge at
// innerX and the outer edge at x; the whole row when the inner edge has not begun.
void DrawArcSpans(const Corners& c, i32 innerX, i32 x, i32 y) {
    for (const i32 row : {c.bottom + y, c.top - y}) {
        if (innerX != 0) {
            Span(c.right + innerX, c.right + x, row);
            Span(c.left - x, c.left - innerX, row);
        } else {
            Span(c.left - x, c.right + x, row);
        }
        if (y == 0) break;
    }
}

// Moves the inner ellipse along its region 1 until it reaches the outer's row.
void CatchUp(Ellipse& in, i32 y) {
    while (y < in.y && in.px < in.py) {
        if (in.d > 0) {
            in.y -= 1;
            in.py -= 2 * in.aa;
            in.d -= in.py;
        }
        in.x += 1;
        in.px += 2 * in.bb;
        in.d += in.px + in.bb;
    }
}

// Region 2 step of the outer ellipse after its row was drawn, up to the row change.
void StepRegion2(Ellipse& e) {
    if (e.d < 0) {
        e.x += 1;
        e.px += 2 * e.bb;
        e.d += e.px;
    }
    e.y -= 1;
}

void FinishRegion2(Ellipse& e) {
    e.py -= 2 * e.aa;
    e.d += e.aa - e.py;
}

void DrawCorners(const Corners& c, i32 a, i32 b, i32 innerA, i32 innerB) {
    Ellipse out = StartEllipse(a, b);
    Ellipse in = StartEllipse(innerA, innerB);
    while (out.px < out.py) {
        if (out.d > 0) {
            DrawArcSpans(c, in.x, out.x, out.y);
            out.y -= 1;
            CatchUp(in, out.y);
            out.py -= 2 * out.aa;
            out.d -= out.py;
        }
        out.x += 1;
        out.px += 2 * out.bb;
        out.d += out.px + out.bb;
    }
    EnterRegion2(out);
    while (out.y >= 0 && in.px < in.py) {
        DrawArcSpans(c, in.x, out.x, out.y);
        StepRegion2(out);
        CatchUp(in, out.y);
        FinishRegion2(out);
    }
    EnterRegion2(in);
    while (out.y >= 0) {
        DrawArcSpans(c, in.x, out.x, out.y);
        StepRegion2(out);
        if (out.y < in.y) {
            in.y -= 1;
            if (in.d < 0) {
                in.x += 1;
                in.px += 2 * in.bb;
                in.d += in.px;
            }
            FinishRegion2(in);
        }
        FinishRegion2(out);
    }
}

// A non-zero diameter grows by twice the thickness, so the corner's inner edge
// keeps the diameter asked for; it never exceeds the side, and below 2 there is
// no corner to round.
u16 AdjustDiameter(u16 diameter, i16 thickness, i16 side) {
    if (diameter != 0) diameter = static_cast<u16>(diameter + 2 * thickness);
    if (static_cast<u16>(side) < diameter) diameter = static_cast<u16>(side);
    return diameter < 2 ? 0 : diameter;
}

}  // namespace

void DrawRoundRect(const Rect* r, u16 cornerWidth, u16 cornerHeight) {
    const i16 t = SetPenSize(1);
    const i32 cw = AdjustDiameter(cornerWidth, t, r->width), ch = AdjustDiameter(cornerHeight, t, r->height);
    const i32 a = cw / 2, b = ch / 2;
    const i32 innerA = a - (t - 1) < 0 ? 0 : a - (t - 1), innerB = b - (t - 1) < 0 ? 0 : b - (t - 1);
    const i32 left = r->x + a, top = r->y + b;
    const Corners c{left, left + (r->width - cw) - 1, top, top + (r->height - ch) - 1};
    const bool plain = cw == 0 && ch == 0;
    const bool solid = r->width / 2 < t || r->height / 2 < t;
    const i16 straight = static_cast<i16>(r->height - ch);
    if (straight != 0) {
        Rect side{r->x, static_cast<i16>(r->y + b), solid ? r->width : t, straight};
        FillRect(&side, 0);
        if (!solid) {
            side.x = static_cast<i16>(r->x + r->width - t);
            FillRect(&side, 0);
        }
        if (plain && !solid) {
            Rect edge{static_cast<i16>(r->x + t), r->y, static_cast<i16>(r->width - 2 * t), t};
            FillRect(&edge, 0);
            edge.y = static_cast<i16>(r->y + r->height - t);
            FillRect(&edge, 0);
        }
    }
    if (!plain) DrawCorners(c, a, b, innerA, innerB);
    SetPenSize(t);
}
