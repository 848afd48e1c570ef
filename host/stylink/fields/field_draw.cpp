#include "host/stylink/fields/field_draw.h"

#include <string_view>

#include "host/stylink/platform.h"
#include "host/stylink/windows/part_draw.h"

namespace stylink {

namespace {

constexpr std::uint16_t kFrameStyle = 1;
// Between the frame and the first character, so that no glyph touches the frame.
constexpr int kTextInset = 2;

std::uint16_t FontOf(const FormWindow& w, const Field& f) { return f.font != 0 ? f.font : w.form.fieldFont; }

int WidthBetween(Platform& p, std::uint16_t font, const Field& f, std::size_t from, std::size_t to) {
    return parts::TextWidth(p, font, std::string_view(f.text).substr(from, to - from));
}

// Keeps the caret inside the box, the first shown character moving as little as
// needed, and shows no less text than fits (after a deletion, say).
void ScrollToCaret(Platform& p, std::uint16_t font, Field& f) {
    const int room = f.rect.width - 1 - kTextInset;
    if (f.scroll > f.caret) f.scroll = f.caret;
    while (f.scroll < f.caret && WidthBetween(p, font, f, f.scroll, f.caret) > room) ++f.scroll;
    while (f.scroll > 0 && WidthBetween(p, font, f, f.scroll - 1, f.text.size()) <= room) --f.scroll;
}

}  // namespace

void DrawFieldPart(Platform& p, FormWindow& w, Field& f) {
    const auto s = parts::WindowSurface(p, w);
    if (!s) return;
    const std::uint16_t font = FontOf(w, f);
    f.scroll = std::min(f.scroll, f.text.size());
    ScrollToCaret(p, font, f);
    const gfx::Box r = f.rect;
    parts::Erase(p, *s, r);
    parts::Frame(p, *s, kFrameStyle, r);
    parts::Text(p, *s, font, {static_cast<std::int16_t>(r.x + kTextInset), static_cast<std::int16_t>(r.y)},
                std::string_view(f.text).substr(f.scroll), r);

    const bool active = w.activeField < w.fields.size() && &w.fields[w.activeField] == &f;
    if (!active) return;
    const auto xOf = [&](std::size_t i) {
        return r.x + kTextInset + (i <= f.scroll ? 0 : WidthBetween(p, font, f, f.scroll, i));
    };
    if (f.HasSelection()) {
        // A selection from the first shown character takes the inset before it too.
        const int x0 = f.SelectionStart() <= f.scroll ? r.x : xOf(f.SelectionStart());
        const int x1 = std::min<int>(xOf(f.SelectionEnd()), r.x + r.width);
        parts::Invert(p, *s, {static_cast<std::int16_t>(x0), r.y, static_cast<std::int16_t>(x1 - x0), r.height});
    } else {
        const int x = std::min<int>(xOf(f.caret), r.x + r.width - 1);
        parts::Paint(p, *s, {static_cast<std::int16_t>(x), r.y, 1, r.height});
    }
}

std::size_t CaretAt(Platform& p, const FormWindow& w, const Field& f, int x) {
    const std::uint16_t font = FontOf(w, f);
    std::size_t best = f.scroll;
    for (std::size_t i = f.scroll; i <= f.text.size(); ++i) {
        const int at = f.rect.x + kTextInset + WidthBetween(p, font, f, f.scroll, i);
        const int here = f.rect.x + kTextInset + WidthBetween(p, font, f, f.scroll, best);
        if (std::abs(at - x) < std::abs(here - x)) best = i;
        if (at > x) break;
    }
    return best;
}

}  // namespace stylink
