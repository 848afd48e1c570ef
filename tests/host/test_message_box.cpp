// The platform's modal message box, answered by keys and by the pen.
#include <gtest/gtest.h>

#include <string>

#include "host/dos/memory.h"
#include "host/stylink/dialogs/message_box.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"

namespace {

std::string Centre(const stylink::gfx::Box& r) {
    return std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
}

u16 Ask(const char* second, const char* first = "FIRST") {
    u16 error = 1;
    const u16 answer = MessageBox(nullptr, "Question?", -1, first, -1, second, -1, nullptr, &error);
    EXPECT_EQ(error, 0);
    return answer;
}

// Enter takes the first button. Esc takes a Cancel wherever it is, or the only
// button, and nothing else: the Enter after it answers a box Esc left open.
TEST(MessageBox, EnterChoosesTheFirstButtonAndEscOnlyACancel) {
    const struct {
        const char* script;
        const char* first;
        const char* second;
        u16 answer;
    } cases[] = {
        {"key Enter\n", "FIRST", "SECOND", 1},
        {"key Esc\nkey Enter\n", "CONTINUE", "EXIT", 1},
        {"key Esc\nkey Enter\n", "CANCEL", "OK", 1},
        {"key Esc\n", "CANCEL", "OK", 1},
        {"key Esc\n", "Continue", "Cancel", 2},
        {"key Esc\n", "OK", "cAnCeL", 2},
        {"key Esc\n", "OK", "", 1},
        {"key Esc\nkey Enter\n", "OK", "Cancelled", 1},
        {"key x\nkey Left\nkey Enter\n", "FIRST", "SECOND", 1},
    };
    for (const auto& c : cases) {
        test::TestMachine m(c.script);
        EXPECT_EQ(Ask(c.second, c.first), c.answer) << c.script << c.first << "|" << c.second;
    }
}

TEST(MessageBox, APenTapOnAButtonChoosesIt) {
    stylink::MessageBoxLayout layout;
    {
        test::TestMachine probe;
        layout = stylink::LayOutMessageBox(probe.platform(), "Question?", "FIRST", "SECOND");
    }
    const stylink::gfx::Box& second = layout.buttons[1];
    {
        test::TestMachine m("tap " + Centre(second) + "\n");
        EXPECT_EQ(Ask("SECOND"), 2);
    }
    {
        // Down on the second button, off it and up elsewhere: nothing is chosen.
        test::TestMachine m("down " + Centre(second) + "\nmove 2 2\nup\nkey Enter\n");
        EXPECT_EQ(Ask("SECOND"), 1);
    }
}

TEST(MessageBox, TheBoxIsCentredAndTheScreenUnderItComesBack) {
    test::TestMachine m("key Enter\n");
    const auto layout = stylink::LayOutMessageBox(m.platform(), "Question?", "FIRST", "SECOND");
    EXPECT_EQ(layout.box.x * 2 + layout.box.width, 640);
    EXPECT_EQ(layout.box.y * 2 + layout.box.height, 400);

    std::uint8_t* screen = dos::FarPointer(m.platform().graphics.screenPixels);
    for (int i = 0; i < 32000; ++i) screen[i] = static_cast<std::uint8_t>(i * 7);
    Ask("SECOND");
    for (int i = 0; i < 32000; ++i) ASSERT_EQ(screen[i], static_cast<std::uint8_t>(i * 7)) << i;
}

}  // namespace
