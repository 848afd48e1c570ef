// The platform's own small font: fixed 8 x 12 cells for ASCII 32..126, drawn for
// this platform (5 x 7 glyphs, two rows above, three below for the descenders'
// room). It serves what must show before any font resource is at hand, such as
// the message box. Other codes show as '?'.
#pragma once

#include <string_view>

#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

inline constexpr int kBuiltinCellWidth = 8;
inline constexpr int kBuiltinCellHeight = 12;

// All glyphs side by side in one strip: code c at x = (c - 32) * 8.
const BitmapView& BuiltinFont();

// Draws `text` as opaque cells (white background) with the top-left of the first
// cell at `at`, local coordinates of `surface`; at most `maxCells` cells.
void DrawBuiltinText(Platform& platform, const Surface& surface, Point at, std::string_view text,
                     int maxCells = 1 << 20);

}  // namespace stylink::gfx
