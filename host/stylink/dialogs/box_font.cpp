/*
 * Measures, trims and draws text for the message box, with each method choosing between the loaded
 * font and the fixed built-in cells by whether font_ is set, so widths and drawing agree.
 */
#include "host/stylink/dialogs/box_font.h"

#include "abi/system_font.h"
#include "host/stylink/graphics/builtin_font.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/text/text_draw.h"

namespace stylink {

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// A missing or unparsable resource is not reported: font_ just stays null, which selects the
// built-in cells.
BoxFont::BoxFont(Platform& p) {
    auto bytes = FindResource(p.resources, kSystemFont);
    if (!bytes) return;
    // Copies of a BoxFont, such as the one a layout keeps, share this one parsed face.
    if (auto face = fnt::ReadFnt(*bytes)) font_ = std::make_shared<const Font>(std::move(*face));
}

int BoxFont::Width(std::string_view text) const {
    return font_ ? font_->Width(Bytes(text)) : static_cast<int>(text.size()) * gfx::kBuiltinCellWidth;
}

int BoxFont::Height() const { return font_ ? font_->Height() : gfx::kBuiltinCellHeight; }

std::string_view BoxFont::Fit(std::string_view text, int maxWidth) const {
    std::size_t n = 0;
    for (int width = 0; n < text.size(); ++n) {
        width += font_ ? font_->Width(static_cast<std::uint8_t>(text[n])) : gfx::kBuiltinCellWidth;
        // Tested before n advances, so the crossing character is left out: with 8-pixel cells and
        // maxWidth 20, the third makes 24 and two are kept.
        if (width > maxWidth) break;
    }
    return text.substr(0, n);
}

void BoxFont::Draw(Platform& p, const gfx::Surface& surface, gfx::Point at, std::string_view text, int maxWidth) const {
    const std::string_view fitting = Fit(text, maxWidth);
    if (font_)
        DrawTextIn(p, surface, *font_, Bytes(fitting), at.x, at.y, TextStyle::Cells);
    else
        gfx::DrawBuiltinText(p, surface, at, fitting);
}

}  // namespace stylink
