// Drawing text in a font: the cells of the characters side by side from (x, y),
// their top-left corner, in port coordinates. All of it goes through the graphics
// routine, clipped as drawing in that port is.
#pragma once

#include <cstdint>
#include <span>

#include "host/stylink/graphics/draw.h"
#include "host/stylink/text/font.h"

namespace stylink {

struct Platform;

enum class TextStyle : std::uint8_t {
    Cells,     // opaque cells: black glyphs on white
    Title,     // opaque cells inverted: white glyphs on black, for the title strip
    Disabled,  // opaque cells with the glyphs greyed by a 50% pattern
    Glyphs,    // only the glyphs' black pixels; the rest stays as it was
};

// Draws `text` into `surface`; returns the x just right of the last cell.
int DrawTextIn(Platform& platform, const gfx::Surface& surface, const Font& font, std::span<const std::uint8_t> text,
               int x, int y, TextStyle style);

}  // namespace stylink
