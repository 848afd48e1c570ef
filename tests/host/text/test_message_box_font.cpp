// The message box speaks in the program's font 1001 once a resource file is open,
// and in the built-in font before.
#include <gtest/gtest.h>

#include "host/stylink/dialogs/message_box.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"
#include "tests/support/fonts.h"
#include "tests/support/machine.h"

namespace {

TEST(MessageBoxFont, WithoutAResourceFileTheBuiltInFontServes) {
    test::TestMachine m;
    const auto layout = stylink::LayOutMessageBox(m.platform(), "Disk full?", "RETRY", "CANCEL");
    EXPECT_TRUE(layout.font.builtIn());
    EXPECT_EQ(layout.text.width, 80);
}

TEST(MessageBoxFont, WithTheResourceFileOpenTextAndCaptionsAreInFont1001) {
    test::TestMachine m;
    SetFont(test::FontResource(1001));
    const char* message = "Disk full? Try another one.";
    auto layout = stylink::LayOutMessageBox(m.platform(), message, "RETRY", "CANCEL");
    ASSERT_FALSE(layout.font.builtIn());
    EXPECT_EQ(layout.text.width, TextWidth(message, -1));
    EXPECT_EQ(layout.text.height, 12);

    // The text on the screen is the text DrawText draws in 1001.
    u16 error = 0;
    const u16 port = NewPort(layout.text.width, layout.text.height, 0, &error);
    SetPort(port);
    DrawText(message, -1, 0, 0);
    stylink::DrawMessageBox(m.platform(), layout, 0);
    int black = 0;
    for (i16 y = 0; y < layout.text.height; ++y)
        for (i16 x = 0; x < layout.text.width; ++x) {
            SetPort(port);
            const u16 want = GetPixel(x, y);
            SetPort(GetScreenPort());
            ASSERT_EQ(GetPixel(layout.text.x + x, layout.text.y + y), want) << x << "," << y;
            black += want;
        }
    EXPECT_GT(black, 50);
}

}  // namespace
