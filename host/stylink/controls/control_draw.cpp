#include "host/stylink/controls/control_draw.h"

#include <algorithm>

#include "abi/system_font.h"
#include "host/dos/memory.h"
#include "host/dos/vectors.h"
#include "host/stylink/event_record.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/graphics/shapes.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/windows/part_draw.h"
#include "host/stylink/windows/picture_draw.h"

namespace stylink {

namespace {

namespace cr = control_record;

constexpr std::uint16_t kPlainStyle = 1;
constexpr std::uint16_t kDefaultStyle = 2;
constexpr std::uint16_t kWellStyle = 0;

// The font a module draws its control's caption in: the control's caption font
// when it names one (the tool buttons' pictures are glyphs of font 0x8000), else
// the current font.
const void* ModuleFont(Platform& p, const Control& c) {
    if (c.captionFont == 0) return p.text.font;
    auto copy = LoadResourceCopy(p.resources, c.captionFont);
    return copy ? *copy : p.text.font;
}

// The module runs inside this call: it draws on the current port in the current
// font, so the window and the caption font are made current for it and the
// program's come back afterwards.
std::uint8_t CallModule(Platform& p, FormWindow& w, Control& c, std::uint16_t message, std::uint8_t* event,
                        std::uint16_t* error) {
    const std::uint16_t port = p.graphics.currentPort;
    const void* font = p.text.font;
    p.graphics.currentPort = w.handle;
    p.text.font = ModuleFont(p, c);
    const std::uint8_t handled = c.entry(message, dos::FarPointer(c.record), event, error);
    p.graphics.currentPort = port;
    p.text.font = font;
    return handled;
}

gfx::Box RecordRect(const Control& c) { return gfx::RectAt(dos::FarPointer(c.record), cr::kRect); }
bool Highlighted(const Control& c) { return cr::kValue.Get(dos::FarPointer(c.record)) != 0; }

// What a push button shows inverted when highlighted or pressed: the inside of
// its border, or for the tool look the button grown by one pixel, as the tool
// buttons of the module show theirs.
gfx::Box HighlightRect(const Control& c) {
    const gfx::Box r = RecordRect(c);
    switch (c.style) {
        case kWellStyle: return r;
        case kPlainStyle: return parts::Inset(r, 1);
        case kDefaultStyle: return parts::Inset(r, 2);
        default:
            return c.kind == ControlKind::PushButton && (c.style & gfx::kFrameShadow) ? parts::Inset(r, -1)
                                                                                      : parts::Inset(r, 1);
    }
}

void DrawButton(Platform& p, const gfx::Surface& s, const Control& c) {
    const gfx::Box r = RecordRect(c);
    const std::uint8_t* record = dos::FarPointer(c.record);
    if (c.style == kWellStyle) return;  // the program paints its wells itself
    parts::Erase(p, s, r);
    if (c.style & gfx::kFrameShadow) {
        // The tool look: the frame of the record's own style outside the button.
        parts::Frame(p, s, c.style, r, cr::kCorner.Get(record));
    } else {
        const int border = c.style == kDefaultStyle ? 2 : 1;
        parts::Frame(p, s, static_cast<std::uint16_t>(border), parts::Inset(r, border), gfx::kButtonCorner);
    }
    const auto* caption = static_cast<const char*>(dos::PeekFar(record, cr::kCaption));
    if (caption != nullptr) {
        const std::string_view text(caption, cr::kCaptionLength.Get(record));
        const std::uint16_t font = c.captionFont != 0 ? c.captionFont : kSystemFont;
        const int width = parts::TextWidth(p, font, text);
        const int height = parts::FontHeight(p, font);
        const Point at{static_cast<std::int16_t>(r.x + (r.width - width) / 2),
                       static_cast<std::int16_t>(r.y + (r.height - height) / 2)};
        parts::Text(p, s, font, at, text, HighlightRect(c));
    }
    if (Highlighted(c)) parts::Invert(p, s, HighlightRect(c));
}

// A choice shows the picture beneath it, inverted when chosen.
void DrawChoice(Platform& p, FormWindow& w, const gfx::Surface& s, const Control& c) {
    const gfx::Box r = RecordRect(c);
    DrawPicturesIn(p, w, s, r);
    if (Highlighted(c)) parts::Invert(p, s, r);
}

}  // namespace

void DrawControlPart(Platform& p, FormWindow& w, Control& c, std::uint16_t message) {
    if (c.kind == ControlKind::Module) {
        EventRecord none{};
        std::uint16_t error = 0;
        CallModule(p, w, c, message, none.data(), &error);
        return;
    }
    const auto s = parts::WindowSurface(p, w);
    if (!s || ControlHidden(c)) return;
    if (c.kind == ControlKind::Choice)
        DrawChoice(p, w, *s, c);
    else
        DrawButton(p, *s, c);
}

bool ControlHidden(const Control& c) { return cr::kState.Get(dos::FarPointer(c.record)) == kControlHidden; }

bool ModuleEvent(Platform& p, FormWindow& w, Control& c, std::uint8_t* event, std::uint16_t* error) {
    return c.kind == ControlKind::Module && CallModule(p, w, c, kMessageEvent, event, error) != 0;
}

void InvertPressed(Platform& p, FormWindow& w, const Control& c) {
    if (const auto s = parts::WindowSurface(p, w))
        parts::Invert(p, *s, c.kind == ControlKind::PushButton ? HighlightRect(c) : RecordRect(c));
}

}  // namespace stylink
