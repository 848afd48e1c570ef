// The message box on the screen, drawn with the platform's drawing routine in the
// layout's font (box_font.h), over whatever windows are there (the box is modal and on top):
// a white panel with a black frame and a shadow, the text, and the buttons, the
// first (the one Enter chooses) with a double frame. A pressed button shows
// inverted. Everything stays inside the laid-out box, whose screen rows the
// caller saves and restores.
#include <algorithm>

#include "host/stylink/dialogs/message_box.h"
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/shapes.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

constexpr int kShadow = 2;

void DrawButton(Platform& p, const gfx::Surface& s, const BoxFont& font, gfx::Box b, std::string_view caption,
                bool isDefault, bool pressed) {
    constexpr gfx::Source kSolid{};
    gfx::FillRounded(p, s, b, gfx::kButtonCorner, kSolid, gfx::Combine::Clear);
    const gfx::Box inner{b.x + 1, b.y + 1, b.width - 2, b.height - 2};
    gfx::DrawRing(p, s, 1, inner, gfx::kButtonCorner, kSolid, gfx::Combine::Or);
    if (isDefault) {
        const gfx::Box second{b.x + 2, b.y + 2, b.width - 4, b.height - 4};
        gfx::DrawRing(p, s, 1, second, std::max(gfx::kButtonCorner - 1, 0), kSolid, gfx::Combine::Or);
    }
    const std::string_view shown = font.Fit(caption, b.width - 8);
    const gfx::Point at{b.x + (b.width - font.Width(shown)) / 2, b.y + (b.height - font.Height()) / 2};
    font.Draw(p, s, at, shown, b.width - 8);
    if (pressed) gfx::FillRounded(p, s, inner, gfx::kButtonCorner - 1, kSolid, gfx::Combine::Xor);
}

}  // namespace

void DrawMessageBox(Platform& p, const MessageBoxLayout& layout, int pressed) {
    const auto screen = gfx::OpenSurface(p, p.graphics.screenPort, gfx::Clipping::Bounds);
    if (!screen) return;
    constexpr gfx::Source kSolid{};
    const gfx::Box box = layout.box;
    const gfx::Box panel{box.x, box.y, box.width - kShadow, box.height - kShadow};
    gfx::Draw(p, *screen, {box.x + kShadow, panel.Bottom(), panel.width, kShadow}, kSolid, gfx::Combine::Or);
    gfx::Draw(p, *screen, {panel.Right(), box.y + kShadow, kShadow, panel.height}, kSolid, gfx::Combine::Or);
    gfx::Draw(p, *screen, panel, kSolid, gfx::Combine::Clear);
    gfx::DrawRing(p, *screen, 1, {panel.x + 1, panel.y + 1, panel.width - 2, panel.height - 2}, 0, kSolid,
                  gfx::Combine::Or);

    const gfx::Box text = layout.text;
    layout.font.Draw(p, *screen, {text.x, text.y}, layout.message, text.width);
    for (int i = 0; i < layout.buttonCount; ++i)
        DrawButton(p, *screen, layout.font, layout.buttons[i], layout.captions[i], i == 0, pressed == i + 1);
}

}  // namespace stylink
