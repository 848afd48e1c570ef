// The platform's modal message box: a centred box with a text and one or two
// buttons, answered by pen, Enter (the first button) or Esc (the button captioned
// Cancel in any case, or the only button; in a two-button box without a Cancel,
// Esc does nothing).
#pragma once

#include <string_view>

#include "host/stylink/dialogs/box_font.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

struct Platform;

struct MessageBoxLayout {
    gfx::Box box;  // screen coordinates
    gfx::Box text;
    gfx::Box buttons[2];
    int buttonCount = 1;
    std::string_view message;
    std::string_view captions[2];
    BoxFont font;  // what the texts are measured and drawn in
};

MessageBoxLayout LayOutMessageBox(Platform& platform, std::string_view message, std::string_view first,
                                  std::string_view second);

// Draws the box as laid out, directly on the screen; `pressed` is the button shown
// pressed (0 for none).
void DrawMessageBox(Platform& platform, const MessageBoxLayout& layout, int pressed);

// Runs the box until it is answered; returns the button chosen, 1 or 2. The screen
// under the box is restored afterwards.
int RunMessageBox(Platform& platform, std::string_view message, std::string_view first, std::string_view second);

}  // namespace stylink
