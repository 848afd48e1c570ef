// The few drawing steps every part of a window is made of, over the graphics
// family's one drawing mechanism. Parts draw in their window's coordinates,
// clipped to the window and the shown windows in front, not to the program's
// clip rect: the platform draws its parts whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/stylink/graphics/draw.h"
#include "host/stylink/windows/stack.h"
#include "host/stylink/windows/state.h"

namespace stylink::parts {

inline gfx::Box Inset(gfx::Box r, int by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

std::optional<gfx::Surface> WindowSurface(Platform& platform, const FormWindow& window);

void Erase(Platform& platform, const gfx::Surface& surface, gfx::Box r);
void Paint(Platform& platform, const gfx::Surface& surface, gfx::Box r);
void Invert(Platform& platform, const gfx::Surface& surface, gfx::Box r);
// A black ring of frame style `style` (thickness in its low bits) just outside
// `inner`, its outer corners rounded by `corner`.
void Frame(Platform& platform, const gfx::Surface& surface, std::uint16_t style, gfx::Box inner, int corner = 0);

// Text in font resource `font` (0: the system font 1001), drawn as opaque cells
// with the top-left of the first cell at `at`; with `inverted` white on black.
// Clipped to `clip`, in the surface's coordinates.
void Text(Platform& platform, const gfx::Surface& surface, std::uint16_t font, Point at, std::string_view text,
          gfx::Box clip, bool inverted = false);
int TextWidth(Platform& platform, std::uint16_t font, std::string_view text);
int FontHeight(Platform& platform, std::uint16_t font);

}  // namespace stylink::parts
