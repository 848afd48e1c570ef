/*
 * Draws a run of text by combining each glyph cell from the font's strip into the surface, moving
 * x right by the cell's width. Title and Disabled first prepare the whole background in one box,
 * since the glyph pass then changes only the glyphs' black pixels; Cells needs no such step
 * because Copy writes the white pixels too.
 */
#include "host/stylink/text/text_draw.h"

namespace stylink {

namespace {

// 50% grey, aligned to the port so that greyed texts side by side match.
constexpr gfx::Pattern kGrey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

}  // namespace

int DrawTextIn(Platform& platform, const gfx::Surface& surface, const Font& font, std::span<const std::uint8_t> text,
               int x, int y, TextStyle style) {
    const gfx::Box cells{x, y, font.Width(text), font.Height()};
    if (style == TextStyle::Title) gfx::Draw(platform, surface, cells, {}, gfx::Combine::Or);
    if (style == TextStyle::Disabled) gfx::Draw(platform, surface, cells, {}, gfx::Combine::Clear);
    for (const std::uint8_t code : text) {
        const gfx::Box glyph = font.GlyphBox(code);
        gfx::Source source;
        source.bits = &font.strip();
        source.at = {glyph.x, 0};
        gfx::Combine op = gfx::Combine::Or;
        if (style == TextStyle::Cells) op = gfx::Combine::Copy;
        if (style == TextStyle::Title) op = gfx::Combine::Clear;
        if (style == TextStyle::Disabled) source.pattern = &kGrey;
        gfx::Draw(platform, surface, {x, y, glyph.width, glyph.height}, source, op);
        x += glyph.width;
    }
    // By now x has moved past each cell: widths 5 and 7 from x = 10 give 22. Empty text returns x
    // unchanged.
    return x;
}

}  // namespace stylink
