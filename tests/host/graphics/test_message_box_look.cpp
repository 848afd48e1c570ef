// What the message box shows: a framed white panel with its shadow, the text in
// the built-in font, the buttons with their captions, the pressed one inverted.
#include <gtest/gtest.h>

#include "host/stylink/dialogs/message_box.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"
#include "tests/support/pbm.h"
#include "tests/support/run.h"

namespace {

struct Shots {
    test::Picture idle, pressed;
    stylink::MessageBoxLayout layout;
};

// The screen while the box waits, and while the pen holds its second button.
Shots ShowBox() {
    test::TempDir dir;
    const auto idle = dir.path() / "idle.pbm", pressed = dir.path() / "pressed.pbm";
    stylink::MessageBoxLayout layout;
    {
        test::TestMachine probe;
        layout = stylink::LayOutMessageBox(probe.platform(), "Disk full?", "RETRY", "CANCEL");
    }
    const stylink::gfx::Box& b = layout.buttons[1];
    const std::string at = std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2);
    test::TestMachine m("shot " + idle.string() + "\ndown " + at + "\nshot " + pressed.string() + "\nup\n");
    u16 error = 0;
    EXPECT_EQ(MessageBox(nullptr, "Disk full?", -1, "RETRY", -1, "CANCEL", -1, nullptr, &error), 2);
    return {*test::ReadPbm(idle), *test::ReadPbm(pressed), layout};
}

TEST(MessageBoxLook, PanelFrameTextAndButtons) {
    const Shots s = ShowBox();
    const stylink::gfx::Box& box = s.layout.box;
    const test::Picture& p = s.idle;
    // Frame at the panel's edge, white just inside, the shadow along the right and bottom.
    EXPECT_TRUE(p.Black(box.x, box.y));
    EXPECT_TRUE(p.Black(box.x + box.width - 3, box.y + box.height - 3));
    EXPECT_FALSE(p.Black(box.x + 1, box.y + 1));
    EXPECT_EQ(p.CountBlack(box.x + 2, box.y + box.height - 2, box.width - 2, 2), 2 * (box.width - 2));
    EXPECT_EQ(p.CountBlack(box.x + box.width - 2, box.y + 2, 2, box.height - 2), 2 * (box.height - 2));
    EXPECT_FALSE(p.Black(box.x, box.y + box.height - 1));  // the shadow is offset
    // The text: ten cells of glyphs, some black in each non-blank cell.
    const stylink::gfx::Box& t = s.layout.text;
    EXPECT_EQ(t.width, 80);
    for (int cell = 0; cell < 10; ++cell)
        if (cell != 4) {
            EXPECT_GT(p.CountBlack(t.x + 8 * cell, t.y, 8, 12), 4) << "cell " << cell;
        }
    EXPECT_EQ(p.CountBlack(t.x + 8 * 4, t.y, 8, 12), 0);  // the space
    // Buttons: framed, captions inside, the first with a double frame.
    for (int i = 0; i < 2; ++i) {
        const stylink::gfx::Box& b = s.layout.buttons[i];
        EXPECT_TRUE(p.Black(b.x + b.width / 2, b.y)) << i;
        EXPECT_EQ(p.Black(b.x + b.width / 2, b.y + 1), i == 0) << i;
        EXPECT_GT(p.CountBlack(b.x + 4, b.y + 4, b.width - 8, b.height - 8), 20) << i;
    }
}

TEST(MessageBoxLook, ThePressedButtonShowsInverted) {
    const Shots s = ShowBox();
    const stylink::gfx::Box& b = s.layout.buttons[1];
    int inverted = 0, same = 0;
    for (int y = b.y + 2; y < b.y + b.height - 2; ++y)
        for (int x = b.x + 2; x < b.x + b.width - 2; ++x)
            (s.idle.Black(x, y) != s.pressed.Black(x, y) ? inverted : same)++;
    EXPECT_EQ(same, 0);
    EXPECT_GT(inverted, 0);
    const stylink::gfx::Box& first = s.layout.buttons[0];
    EXPECT_EQ(s.idle.CountBlack(first.x, first.y, first.width, first.height),
              s.pressed.CountBlack(first.x, first.y, first.width, first.height));
}

}  // namespace
