/*
 * Draws a window from back to front, so that later parts cover earlier ones. The frame and title
 * go to the screen port in screen coordinates; the rest goes to the window's own surface in window
 * coordinates. Title and texts are read from the loaded form copy, so the window must still be
 * open.
 */
#include "host/stylink/windows/window_draw.h"

#include "abi/system_font.h"
#include "host/dos/memory.h"
#include "host/dos/vectors.h"
#include "host/stylink/controls/control_draw.h"
#include "host/stylink/fields/field_draw.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/lists/list_draw.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/part_draw.h"
#include "host/stylink/windows/picture_draw.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

// One less than kTitleStripHeight; the row left over is the separating line.
constexpr int kTitleTextHeight = 16;

// The frame, the title strip and the white background of a framed window, drawn
// on the screen port: they lie outside the window's own rectangle.
void DrawFrame(Platform& p, const FormWindow& w) {
    const auto screen = gfx::OpenSurface(p, p.graphics.screenPort, gfx::Clipping::Bounds);
    if (!screen) return;
    const gfx::Box outer = OuterRect(p, w);
    const gfx::Box r = WindowRect(p, w.handle);
    // The whole outer box is painted and then the inside erased; what stays painted is the frame.
    parts::Paint(p, *screen, outer);
    parts::Erase(p, *screen, r);
    if (!w.form.hasTitle) return;
    // With the window at y 100 the strip covers rows 83 to 98, and row 99 stays painted as the
    // line.
    const gfx::Box strip{r.x, static_cast<std::int16_t>(r.y - kTitleStripHeight), r.width, kTitleTextHeight};
    parts::Erase(p, *screen, strip);
    const std::uint8_t* record = dos::FarPointer(w.handle);
    const auto* title = static_cast<const char*>(dos::PeekFar(record, port_record::kTitle));
    if (title == nullptr) return;
    const std::string_view text(title, port_record::kTitleLength.Get(record));
    const std::uint16_t font = w.form.titleFont != 0 ? w.form.titleFont : kSystemFont;
    const int width = parts::TextWidth(p, font, text);
    // Centred both ways: a title 80 wide in a strip 200 wide at x 50 starts at 110. A title wider
    // than the strip starts left of it and is clipped at both ends.
    const Point at{static_cast<std::int16_t>(strip.x + (strip.width - width) / 2),
                   static_cast<std::int16_t>(strip.y + (kTitleTextHeight - parts::FontHeight(p, font)) / 2)};
    parts::Text(p, *screen, font, at, text, strip);
}

void DrawTexts(Platform& p, FormWindow& w, const gfx::Surface& s) {
    // Form order matters: a kind-2 box erases its rectangle, so texts inside it must come after
    // it.
    for (const FormText& t : w.form.texts) {
        if (t.kind == TextKind::Text) {
            if (t.string == 0) continue;
            const FormString& str = w.form.strings[t.string - 1];
            const std::string_view text(reinterpret_cast<const char*>(dos::FarPointer(w.formCopy)) + str.offset,
                                        str.length);
            parts::Text(p, s, t.font != 0 ? t.font : kSystemFont,
                        {static_cast<std::int16_t>(t.rect.x), static_cast<std::int16_t>(t.rect.y)}, text, t.rect);
            continue;
        }
        // A box: an outline on the rectangle's edge; a kind-2 box is a white panel.
        if (t.kind == TextKind::Box) parts::Erase(p, s, t.rect);
        // Frame draws outside the box it is given, hence the inset: 10, 10, 50, 30 is passed as
        // 11, 11, 48, 28.
        parts::Frame(p, s, 1, parts::Inset(t.rect, 1));
    }
}

}  // namespace

void DrawWindow(Platform& p, FormWindow& w) {
    if (w.form.framed) DrawFrame(p, w);
    // Without a surface no part is drawn, though the frame may be.
    const auto s = parts::WindowSurface(p, w);
    if (!s) return;
    const gfx::Box all{0, 0, static_cast<std::int16_t>(s->bounds.width), static_cast<std::int16_t>(s->bounds.height)};
    DrawPicturesIn(p, w, *s, all);
    DrawTexts(p, w, *s);
    for (Field& f : w.fields) DrawFieldPart(p, w, f);
    for (List& l : w.lists) DrawListPart(p, w, l);
    for (Control& c : w.controls) DrawControlPart(p, w, c, kMessageDraw);
}

}  // namespace stylink
