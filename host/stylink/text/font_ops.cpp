// The current font and text in it: SetFont, GetTextHeight, GetFontHeight,
// GetCharWidth, CharWidth, TextWidth, DrawText, DrawTextDisabled, DrawTitleText,
// DrawChars. Without a current font, text measures 0 and draws nothing.
#include <cstring>

#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/text/ops.h"
#include "host/stylink/text/text_draw.h"

namespace stylink {

namespace {

const Font* CurrentFont(Platform& p) { return p.text.fonts.FindFar(p.text.font); }

// A text the program hands over: `length` characters, or up to the NUL when
// `length` is negative.
std::span<const std::uint8_t> TextArg(const char* text, std::int16_t length) {
    if (text == nullptr) return {};
    const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    return {reinterpret_cast<const std::uint8_t*>(text), count};
}

// Returns the font in force before; a null font, or one that does not read as
// sound, leaves the current font in force.
const void* SetFont(Platform& p, const void* font) {
    const void* previous = p.text.font;
    if (font != nullptr && p.text.fonts.FindFar(font) != nullptr) p.text.font = font;
    return previous;
}

// The glyph cell; the caret is this high.
std::int16_t GetTextHeight(Platform& p) {
    const Font* f = CurrentFont(p);
    return static_cast<std::int16_t>(f ? f->Height() : 0);
}

// From one line of text to the next.
std::int16_t GetFontHeight(Platform& p) {
    const Font* f = CurrentFont(p);
    return static_cast<std::int16_t>(f ? f->LineHeight() : 0);
}

// The font's average character width, the unit menus space their texts by.
std::int16_t GetCharWidth(Platform& p) {
    const Font* f = CurrentFont(p);
    return static_cast<std::int16_t>(f ? f->face().avgWidth : 0);
}

std::int16_t CharWidth(Platform& p, std::uint8_t code) {
    const Font* f = CurrentFont(p);
    return static_cast<std::int16_t>(f ? f->Width(code) : 0);
}

std::int16_t TextWidth(Platform& p, const char* text, std::int16_t length) {
    const Font* f = CurrentFont(p);
    return static_cast<std::int16_t>(f ? f->Width(TextArg(text, length)) : 0);
}

template <TextStyle Style>
void Draw(Platform& p, const char* text, std::int16_t length, std::int16_t x, std::int16_t y) {
    const Font* f = CurrentFont(p);
    const auto surface = gfx::OpenSurface(p, p.graphics.currentPort);
    if (f && surface) DrawTextIn(p, *surface, *f, TextArg(text, length), x, y, Style);
}

// Title text is what the program's title strip is drawn with, and nothing else:
// the window that shows the screen is named after it too.
void DrawTitle(Platform& p, const char* text, std::int16_t length, std::int16_t x, std::int16_t y) {
    Draw<TextStyle::Title>(p, text, length, x, y);
    const auto strip = TextArg(text, length);
    p.display.SetTitle({reinterpret_cast<const char*>(strip.data()), strip.size()});
}

}  // namespace

void RegisterFontOps(OpTable& t) {
    t.Add<op::SetFont>(SetFont);
    t.Add<op::GetTextHeight>(GetTextHeight);
    t.Add<op::GetFontHeight>(GetFontHeight);
    t.Add<op::GetCharWidth>(GetCharWidth);
    t.Add<op::CharWidth>(CharWidth);
    t.Add<op::TextWidth>(TextWidth);
    t.Add<op::DrawText>(Draw<TextStyle::Cells>);
    t.Add<op::DrawTextDisabled>(Draw<TextStyle::Disabled>);
    t.Add<op::DrawTitleText>(DrawTitle);
    t.Add<op::DrawChars>(Draw<TextStyle::Glyphs>);
}

}  // namespace stylink
