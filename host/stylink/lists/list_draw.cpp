/*
 * Paints a list box through the window's surface and, using the same geometry, tells which part of
 * the list a point falls in. Everything derives from the list's rectangle, its font height and its
 * `top` index: the row height gives the whole rows that fit, and more items than rows bring the
 * scroll strip. Drawing and hit testing both take the strip's boxes from StripOf, so a change to
 * the layout there keeps what is seen and what is hit in step.
 */
#include "host/stylink/lists/list_draw.h"

#include <algorithm>

#include "host/stylink/platform.h"
#include "host/stylink/windows/part_draw.h"

namespace stylink {

namespace {

constexpr std::uint16_t kFrameStyle = 1;
constexpr int kTextIndent = 2;
// Without a floor the thumb of a long list would vanish: 10 rows of 1000 items on an 80-pixel
// track give 80 * 10 / 1000 = 0, raised to 4.
constexpr int kMinimumThumb = 4;

// At least 1, because VisibleRows and ListSpotAt divide by it.
int RowHeight(Platform& p, const List& l) { return std::max(1, parts::FontHeight(p, l.font)); }

// Strictly more: 10 items in 10 rows need no strip.
bool HasStrip(Platform& p, const FormWindow& w, const List& l) { return l.items.size() > VisibleRows(p, w, l); }

struct Strip {
    gfx::Box up, down, track, thumb;
};

// The thumb's height is to the track as the rows shown are to all items, and its offset grows with
// `top` until it meets the track's end at the last possible `top`. For a height of 100, 10 rows
// and 40 items, the track is 80 and the thumb 80 * 10 / 40 = 20; with `top` 15 of at most 30 it
// starts (80 - 20) * 15 / 30 = 30 below the track's start.
Strip StripOf(Platform& p, const FormWindow& w, const List& l) {
    const gfx::Box r = l.rect;
    const auto x = static_cast<std::int16_t>(r.x + r.width - kListStripWidth);
    Strip s;
    s.up = {x, r.y, kListStripWidth, kListStripWidth};
    s.down = {x, static_cast<std::int16_t>(r.y + r.height - kListStripWidth), kListStripWidth, kListStripWidth};
    s.track = {x, static_cast<std::int16_t>(r.y + kListStripWidth), kListStripWidth,
               static_cast<std::int16_t>(std::max(0, r.height - 2 * kListStripWidth))};
    const std::size_t rows = VisibleRows(p, w, l);
    // An empty list counts as one item, to keep the division below defined.
    const std::size_t count = std::max<std::size_t>(l.items.size(), 1);
    const int thumb = std::clamp(static_cast<int>(s.track.height * rows / count), kMinimumThumb, int{s.track.height});
    const std::size_t last = l.items.size() > rows ? l.items.size() - rows : 0;
    const int at = last == 0 ? 0 : static_cast<int>((s.track.height - thumb) * l.top / last);
    s.thumb = {x, static_cast<std::int16_t>(s.track.y + at), kListStripWidth, static_cast<std::int16_t>(thumb)};
    return s;
}

// A small triangle pointing up or down, centred in `box`.
void Arrow(Platform& p, const gfx::Surface& s, gfx::Box box, bool up) {
    const int cx = box.x + box.width / 2;
    const int top = box.y + box.height / 2 - 2;
    for (int k = 0; k < 4; ++k) {
        // Row k is 2k + 1 pixels wide (1, 3, 5, 7), laid downwards from the tip for up and upwards
        // from it for down.
        const int row = up ? top + k : top + 3 - k;
        parts::Paint(p, s,
                     {static_cast<std::int16_t>(cx - k), static_cast<std::int16_t>(row),
                      static_cast<std::int16_t>(2 * k + 1), 1});
    }
}

}  // namespace

// Whole rows only: a height of 45 with rows of 10 shows 4, and the rest stays blank.
std::size_t VisibleRows(Platform& p, const FormWindow&, const List& l) {
    return static_cast<std::size_t>(std::max(0, l.rect.height / RowHeight(p, l)));
}

void DrawListPart(Platform& p, FormWindow& w, List& l) {
    const auto s = parts::WindowSurface(p, w);
    if (!s) return;
    const gfx::Box r = l.rect;
    parts::Erase(p, *s, r);
    parts::Frame(p, *s, kFrameStyle, r);
    const bool strip = HasStrip(p, w, l);
    const gfx::Box text{r.x, r.y, static_cast<std::int16_t>(r.width - (strip ? kListStripWidth : 0)), r.height};
    const int h = RowHeight(p, l);
    const std::size_t rows = VisibleRows(p, w, l);
    for (std::size_t i = 0; i < rows && l.top + i < l.items.size(); ++i) {
        const auto y = static_cast<std::int16_t>(r.y + static_cast<int>(i) * h);
        parts::Text(p, *s, l.font, {static_cast<std::int16_t>(r.x + kTextIndent), y}, l.items[l.top + i], text);
        // `selected` is 1-based, so its 0 for none matches no row.
        if (l.top + i + 1 == l.selected) parts::Invert(p, *s, {text.x, y, text.width, static_cast<std::int16_t>(h)});
    }
    if (!strip) return;
    const Strip st = StripOf(p, w, l);
    // This dividing line lies on the last column of the text box, so it is painted after the rows,
    // whose inversion covers that column too.
    parts::Paint(p, *s, {static_cast<std::int16_t>(st.up.x - 1), r.y, 1, r.height});
    parts::Frame(p, *s, kFrameStyle, parts::Inset(st.up, 1));
    parts::Frame(p, *s, kFrameStyle, parts::Inset(st.down, 1));
    Arrow(p, *s, st.up, true);
    Arrow(p, *s, st.down, false);
    parts::Paint(p, *s, parts::Inset(st.thumb, 1));
}

ListSpot ListSpotAt(Platform& p, const FormWindow& w, const List& l, int x, int y) {
    if (!l.rect.Contains(x, y)) return {};
    if (HasStrip(p, w, l) && x >= l.rect.x + l.rect.width - kListStripWidth) {
        const Strip st = StripOf(p, w, l);
        if (st.up.Contains(x, y)) return {ListSpot::Kind::LineUp};
        if (st.down.Contains(x, y)) return {ListSpot::Kind::LineDown};
        // A point on the thumb itself counts as PageDown, since only the thumb's upper edge is
        // compared.
        return {y < st.thumb.y ? ListSpot::Kind::PageUp : ListSpot::Kind::PageDown};
    }
    const std::size_t row = static_cast<std::size_t>((y - l.rect.y) / RowHeight(p, l));
    const std::size_t item = l.top + row + 1;
    // Rejects the blank rest below the last whole row and the rows after the last item.
    if (row >= VisibleRows(p, w, l) || item > l.items.size()) return {};
    return {ListSpot::Kind::Item, item};
}

}  // namespace stylink
