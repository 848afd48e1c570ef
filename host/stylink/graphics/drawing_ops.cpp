// Drawing into the current port: pixels, lines, rectangles, frames and masks, clipped to
// the port's clip. `corner` (the last argument of the rectangle and frame
// operations) rounds the corners by that many pixels; 0 keeps them square.
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/ops.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/graphics/shapes.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

using gfx::Combine;
using gfx::Source;

// Shared by the operations that ignore the pen's pattern; the Combine mode alone then decides what
// happens to the pixels a shape covers.
constexpr Source kSolid{};

// What the current pen draws with: the pattern, in its pattern mode.
struct Pen {
    gfx::Pattern pattern;
    Combine op;
    // The Source refers to this Pen's own pattern, so the Pen must outlive it; callers keep the
    // Pen in a local until the drawing call returns.
    Source Fill() const { return {nullptr, {}, &pattern}; }
};
// Pen size is not part of the result; PenLine reads it separately.
Pen CurrentPen(const Platform& p) { return {gfx::CurrentPattern(p), gfx::PatternCombine(p)}; }

// Returns 0 for a clear pixel and also when there is no surface or the point lies outside it, so
// callers can't tell these apart.
std::uint16_t GetPixel(Platform& p, std::int16_t x, std::int16_t y) {
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort, gfx::Clipping::Bounds);
    if (!s || !s->bounds.Contains(x, y)) return 0;
    // From port to pixel memory coordinates: with the origin at (100, 50), point (3, 4) is read at
    // (103, 54).
    const int mx = x + s->origin.x, my = y + s->origin.y;
    // A point inside the port's bounds can still have no pixel behind it, so this must precede the
    // pointer arithmetic.
    if (!s->memory.Bounds().Contains(mx, my)) return 0;
    // Sixteen pixels share a two-byte word: mx = 21 lies in word 1, two bytes into the row.
    const std::uint8_t* word = s->memory.bits + my * s->memory.rowBytes + 2 * (mx >> 4);
    // The low byte comes first, yet the leftmost pixel is bit 15, so word[1] holds the left eight
    // pixels. For mx = 21 the shift is 10, which is bit 2 of word[1].
    const unsigned bits = word[0] | (word[1] << 8);
    return (bits >> (15 - (mx & 15))) & 1;
}

template <Combine Op>
void Line(Platform& p, gfx::Point a, gfx::Point b, int pen, const Source& source) {
    if (const auto s = gfx::OpenSurface(p, p.graphics.currentPort)) gfx::SweepLine(p, *s, a, b, pen, source, Op);
}

// With both ends equal and a pen of 1, SweepLine takes its level path and draws a single 1 x 1
// box.
void SetPixel(Platform& p, std::int16_t x, std::int16_t y) { Line<Combine::Or>(p, {x, y}, {x, y}, 1, kSolid); }

void DrawLine(Platform& p, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    Line<Combine::Or>(p, {x0, y0}, {x1, y1}, 1, kSolid);
}

// The same ends in the same order sweep exactly the pixels DrawLine does.
void EraseLine(Platform& p, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    Line<Combine::Clear>(p, {x0, y0}, {x1, y1}, 1, kSolid);
}

// The pen extends right and down from the line: size 3 from (10, 5) to (20, 5) covers a box at
// (10, 5), 13 wide and 3 high.
void PenLine(Platform& p, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    const Pen pen = CurrentPen(p);
    if (const auto s = gfx::OpenSurface(p, p.graphics.currentPort))
        gfx::SweepLine(p, *s, {x0, y0}, {x1, y1}, p.graphics.penSize, pen.Fill(), pen.op);
}

// Draws nothing for a null rect or without a surface. A large corner is limited to half the
// shorter side: 8 on a 20 x 10 box acts as 5.
void Rounded(Platform& p, const void* rect, std::uint16_t corner, const Source& source, Combine op) {
    const auto box = gfx::ReadRect(rect);
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort);
    if (box && s) gfx::FillRounded(p, *s, *box, corner, source, op);
}

void PaintRect(Platform& p, const void* rect, std::uint16_t corner) { Rounded(p, rect, corner, kSolid, Combine::Or); }
void EraseRect(Platform& p, const void* rect, std::uint16_t corner) {
    Rounded(p, rect, corner, kSolid, Combine::Clear);
}
void InvertRect(Platform& p, const void* rect, std::uint16_t corner) { Rounded(p, rect, corner, kSolid, Combine::Xor); }
void FillRect(Platform& p, const void* rect, std::uint16_t corner) {
    const Pen pen = CurrentPen(p);
    Rounded(p, rect, corner, pen.Fill(), pen.op);
}

// The ring lies outside `rect` and leaves its inside untouched. The inner edge is rounded less, by
// corner minus thickness: corner 6 with thickness 2 gives 4 inside.
void Ring(Platform& p, std::uint16_t style, const void* rect, std::uint16_t corner, const Source& source, Combine op) {
    const auto box = gfx::ReadRect(rect);
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort);
    if (box && s) gfx::DrawRing(p, *s, style, *box, corner, source, op);
}

void DrawFrame(Platform& p, std::uint16_t style, const void* rect, std::uint16_t corner) {
    Ring(p, style, rect, corner, kSolid, Combine::Or);
}
void InvertFrame(Platform& p, std::uint16_t style, const void* rect, std::uint16_t corner) {
    Ring(p, style, rect, corner, kSolid, Combine::Xor);
}
void FillFrame(Platform& p, std::uint16_t style, const void* rect, std::uint16_t corner) {
    const Pen pen = CurrentPen(p);
    Ring(p, style, rect, corner, pen.Fill(), pen.op);
}

// The current pattern in its mode through the black pixels of `mask`'s `rect`,
// placed with the rect's top-left at (x, y): one pass over the whole region,
// however many spans it has (the fill tool paints its region so).
void FillMask(Platform& p, std::uint16_t mask, const void* rect, std::int16_t x, std::int16_t y) {
    const Pen pen = CurrentPen(p);
    if (const auto box = gfx::ReadRect(rect))
        gfx::FillPortMask(p, mask, p.graphics.currentPort, *box, {x, y}, pen.pattern, pen.op);
}

// The Rect a frame of `style` around `inner` covers, shadow included.
void GetFrameRect(Platform&, std::uint16_t style, const void* inner, void* outer) {
    // The input is read in full before the write, so `inner` and `outer` may be the same Rect.
    // Style 0x0202 around (10, 10, 20, 20) gives (8, 8, 25, 25).
    if (const auto box = gfx::ReadRect(inner)) gfx::WriteRect(outer, gfx::FrameRect(style, *box));
}

}  // namespace

void RegisterDrawingOps(OpTable& t) {
    t.Add<op::GetPixel>(GetPixel);
    t.Add<op::SetPixel>(SetPixel);
    t.Add<op::DrawLine>(DrawLine);
    t.Add<op::EraseLine>(EraseLine);
    t.Add<op::PenLine>(PenLine);
    t.Add<op::PaintRect>(PaintRect);
    t.Add<op::EraseRect>(EraseRect);
    t.Add<op::InvertRect>(InvertRect);
    t.Add<op::FillRect>(FillRect);
    t.Add<op::DrawFrame>(DrawFrame);
    t.Add<op::InvertFrame>(InvertFrame);
    t.Add<op::FillFrame>(FillFrame);
    t.Add<op::GetFrameRect>(GetFrameRect);
    t.Add<op::FillMask>(FillMask);
}

}  // namespace stylink
