// Text of the window parts, in the form's font resources. A font the resource
// file does not hold (or that does not read) gives way to the platform's
// built-in 8 x 12 cells, so a part always shows its text.
#include <span>

#include "abi/system_font.h"
#include "host/stylink/graphics/builtin_font.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/text/text_draw.h"
#include "host/stylink/windows/part_draw.h"

namespace stylink::parts {

namespace {

constexpr char kFirstCode = 32;
constexpr char kLastCode = 126;

const Font* FontOf(Platform& p, std::uint16_t id) {
    auto bytes = FindResource(p.resources, id != 0 ? id : kSystemFont);
    return bytes ? p.text.fonts.Find(*bytes) : nullptr;
}

std::span<const std::uint8_t> Codes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int BuiltinGlyphX(char c) {
    return ((c >= kFirstCode && c <= kLastCode) ? c - kFirstCode : '?' - kFirstCode) * gfx::kBuiltinCellWidth;
}

void BuiltinText(Platform& p, const gfx::Surface& s, Point at, std::string_view text) {
    const gfx::BitmapView& strip = gfx::BuiltinFont();
    int x = at.x;
    for (char c : text) {
        gfx::Draw(p, s, {x, at.y, gfx::kBuiltinCellWidth, gfx::kBuiltinCellHeight},
                  gfx::Source{&strip, {BuiltinGlyphX(c), 0}}, gfx::Combine::Copy);
        x += gfx::kBuiltinCellWidth;
    }
}

// The surface with its drawable area narrowed to `clip` (surface coordinates).
gfx::Surface Clipped(const gfx::Surface& s, gfx::Box clip) {
    gfx::Surface narrowed = s;
    narrowed.visible.clear();
    const gfx::Box within = clip.Moved(s.origin.x, s.origin.y);
    for (const gfx::Box& b : s.visible)
        if (const gfx::Box part = gfx::Intersect(b, within); !part.Empty()) narrowed.visible.push_back(part);
    return narrowed;
}

}  // namespace

void Text(Platform& p, const gfx::Surface& s, std::uint16_t font, Point at, std::string_view text, gfx::Box clip,
          bool inverted) {
    const gfx::Surface within = Clipped(s, clip);
    if (within.visible.empty()) return;
    if (const Font* f = FontOf(p, font)) {
        DrawTextIn(p, within, *f, Codes(text), at.x, at.y, inverted ? TextStyle::Title : TextStyle::Cells);
        return;
    }
    BuiltinText(p, within, at, text);
    if (inverted)
        gfx::Draw(p, within, {at.x, at.y, TextWidth(p, font, text), gfx::kBuiltinCellHeight}, gfx::Source{},
                  gfx::Combine::Xor);
}

int TextWidth(Platform& p, std::uint16_t font, std::string_view text) {
    if (const Font* f = FontOf(p, font)) return f->Width(Codes(text));
    return gfx::kBuiltinCellWidth * static_cast<int>(text.size());
}

int FontHeight(Platform& p, std::uint16_t font) {
    if (const Font* f = FontOf(p, font)) return f->Height();
    return gfx::kBuiltinCellHeight;
}

}  // namespace stylink::parts
