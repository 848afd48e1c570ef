// Text of the window parts. Until the fonts are read, a character is an empty
// 8 x 12 cell: parts keep their places and sizes, their captions are blank.
#include "host/stylink/windows/part_draw.h"

namespace stylink::parts {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 12;

}  // namespace

void Text(Platform& p, const gfx::Surface& s, std::uint16_t, Point at, std::string_view text, Rect clip,
          bool inverted) {
    const gfx::Box cells = gfx::Intersect({at.x, at.y, kCellWidth * static_cast<int>(text.size()), kCellHeight},
                                          ToBox(clip));
    if (cells.Empty()) return;
    const Rect r{static_cast<std::int16_t>(cells.x), static_cast<std::int16_t>(cells.y),
                 static_cast<std::int16_t>(cells.width), static_cast<std::int16_t>(cells.height)};
    if (inverted)
        Paint(p, s, r);
    else
        Erase(p, s, r);
}

int TextWidth(Platform&, std::uint16_t, std::string_view text) { return kCellWidth * static_cast<int>(text.size()); }

int FontHeight(Platform&, std::uint16_t) { return kCellHeight; }

}  // namespace stylink::parts
