// Lines and frames as rows of Draw: every pixel of a shape is drawn exactly once,
// so an inverting shape drawn twice leaves nothing behind.
#pragma once

#include <cstdint>

#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

// The area a square pen of size `pen` sweeps when its top-left corner follows the
// line from a to b (both ends included).
void SweepLine(Platform& platform, const Surface& surface, Point a, Point b, int pen, const Source& source, Combine op);

// The corners of the platform's push buttons (in forms and in message boxes).
inline constexpr int kButtonCorner = 3;

// The box with its corners rounded off by `corner` pixels (0: square corners).
void FillRounded(Platform& platform, const Surface& surface, Box box, int corner, const Source& source, Combine op);

// Frame styles: the low two bits are the thickness of the ring that lies just
// outside the rectangle (a non-zero style with thickness 0 draws 1 pixel);
// kFrameShadow adds a 1-pixel shadow right of and below the ring. Style 0 draws
// nothing. `corner` rounds the ring's outer corners as FillRounded does.
inline constexpr std::uint16_t kFrameShadow = 0x0200;
int FrameThickness(std::uint16_t style);
// Everything a frame of `style` around `inner` covers.
Box FrameRect(std::uint16_t style, Box inner);
void DrawRing(Platform& platform, const Surface& surface, std::uint16_t style, Box inner, int corner,
              const Source& source, Combine op);

}  // namespace stylink::gfx
