/*
 * Provides the solid fills and the ring that window parts are built from. Erase, Paint and Invert
 * share one fill and differ only in how it combines with the pixels: Clear leaves white, Or leaves
 * black, Xor flips.
 */
#include "host/stylink/windows/part_draw.h"

#include "host/stylink/graphics/shapes.h"
#include "host/stylink/platform.h"

namespace stylink::parts {

namespace {

void Solid(Platform& p, const gfx::Surface& s, gfx::Box r, gfx::Combine op) {
    // Callers may pass boxes that Inset shrank past nothing: insetting a 1-wide box by 1 gives
    // width -1.
    if (r.width > 0 && r.height > 0) gfx::Draw(p, s, r, gfx::Source{}, op);
}

}  // namespace

std::optional<gfx::Surface> WindowSurface(Platform& p, const FormWindow& w) {
    return gfx::OpenSurface(p, w.handle, gfx::Clipping::Bounds);
}

void Erase(Platform& p, const gfx::Surface& s, gfx::Box r) { Solid(p, s, r, gfx::Combine::Clear); }
void Paint(Platform& p, const gfx::Surface& s, gfx::Box r) { Solid(p, s, r, gfx::Combine::Or); }
void Invert(Platform& p, const gfx::Surface& s, gfx::Box r) { Solid(p, s, r, gfx::Combine::Xor); }

void Frame(Platform& p, const gfx::Surface& s, std::uint16_t style, gfx::Box inner, int corner) {
    gfx::DrawRing(p, s, style, inner, corner, gfx::Source{}, gfx::Combine::Or);
}

}  // namespace stylink::parts
