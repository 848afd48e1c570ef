/*
 * Turns the layout of a message box into one line of pen script, using a short-lived machine of
 * its own to lay the box out.
 */
#include "tests/support/box_buttons.h"

#include "host/stylink/dialogs/message_box.h"
#include "src/platform/resources.h"
#include "tests/support/machine.h"

namespace test {

std::string TapBoxButton(std::string_view first, std::string_view second, int button, BoxFontOf font) {
    TestMachine m;
    if (font == BoxFontOf::Program) {
        u16 error = 0;
        OpenResourceFile(VELUMARK_BINARY, &error);
    }
    const auto layout = stylink::LayOutMessageBox(m.platform(), "", first, second);
    // Buttons count from 1 here and from 0 in the layout.
    const stylink::gfx::Box& r = layout.buttons[button - 1];
    return "tap " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2) + "\n";
}

}  // namespace test
