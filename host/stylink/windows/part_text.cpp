// Text of the window parts. Until font resources can be drawn, every font is the
// platform's built-in 8 x 12 cells: parts keep their places, sizes and captions.
#include "host/stylink/graphics/builtin_font.h"
#include "host/stylink/windows/part_draw.h"

namespace stylink::parts {

namespace {

constexpr char kFirstCode = 32;
constexpr char kLastCode = 126;

int GlyphX(char c) { return ((c >= kFirstCode && c <= kLastCode) ? c - kFirstCode : '?' - kFirstCode) * gfx::kBuiltinCellWidth; }

}  // namespace

void Text(Platform& p, const gfx::Surface& s, std::uint16_t, Point at, std::string_view text, Rect clip,
          bool inverted) {
    const gfx::BitmapView& strip = gfx::BuiltinFont();
    const gfx::Box within = ToBox(clip);
    int x = at.x;
    for (char c : text) {
        const gfx::Box cell = gfx::Intersect({x, at.y, gfx::kBuiltinCellWidth, gfx::kBuiltinCellHeight}, within);
        if (!cell.Empty()) {
            const gfx::Point from{GlyphX(c) + cell.x - x, cell.y - at.y};
            gfx::Draw(p, s, cell, gfx::Source{&strip, from}, gfx::Combine::Copy);
            if (inverted) gfx::Draw(p, s, cell, gfx::Source{}, gfx::Combine::Xor);
        }
        x += gfx::kBuiltinCellWidth;
    }
}

int TextWidth(Platform&, std::uint16_t, std::string_view text) {
    return gfx::kBuiltinCellWidth * static_cast<int>(text.size());
}

int FontHeight(Platform&, std::uint16_t) { return gfx::kBuiltinCellHeight; }

}  // namespace stylink::parts
