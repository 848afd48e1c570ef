#include "tests/support/box_buttons.h"

#include <array>
#include <map>
#include <mutex>
#include <tuple>

#include "host/stylink/dialogs/message_box.h"
#include "src/platform/resources.h"
#include "tests/support/machine.h"

namespace test {

std::string TapBoxButton(std::string_view first, std::string_view second, int button, BoxFontOf font) {
    // Laying a box out brings up a machine and opens the program's resources. The
    // test files ask for the same few boxes, most of them in constants made as
    // the test program starts, which every test's process pays for: each box is
    // laid out once.
    using Key = std::tuple<std::string, std::string, BoxFontOf>;
    static std::mutex mutex;
    static std::map<Key, std::array<std::string, 2>> taps;
    const std::lock_guard lock(mutex);
    Key key{first, second, font};
    auto found = taps.find(key);
    if (found == taps.end()) {
        TestMachine m;
        if (font == BoxFontOf::Program) {
            u16 error = 0;
            OpenResourceFile(VELUMARK_BINARY, &error);
        }
        const auto layout = stylink::LayOutMessageBox(m.platform(), "", first, second);
        std::array<std::string, 2> tap;
        for (int b = 0; b < 2; ++b) {
            const stylink::gfx::Box& r = layout.buttons[b];
            tap[b] = "tap " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2) + "\n";
        }
        found = taps.emplace(std::move(key), std::move(tap)).first;
    }
    return found->second[button - 1];
}

}  // namespace test
