// The window manager's title made from the program's title strip, and the icon
// built into the window module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/display/window/window_icon.h"
#include "host/display/window/window_title.h"
#include "tests/support/files.h"

namespace {

// Each row pairs a title strip with the title wanted from it. What follows "Velumark: " loses its
// folders, whether the name comes after a backslash, a slash or just a drive's colon, and goes in
// front of the program's name. The strip holds one byte a character, so 0xC9 must come out as the
// two bytes C3 89. A strip with no name stays as it is.
TEST(WindowTitle, ThePicturesNameFirstThenTheProgramsInUtf8) {
    const struct {
        const char* strip;
        const char* title;
    } cases[] = {
        {"Velumark: NONAME.PCX", "NONAME.PCX - Velumark"},
        {"Velumark: C:\\PICS\\CAT.PCX", "CAT.PCX - Velumark"},
        {"Velumark: C:\\...\\DEEPER\\CAT.PCX", "CAT.PCX - Velumark"},
        {"Velumark: D:CAT.PCX", "CAT.PCX - Velumark"},
        {"Velumark: C:/HOME/CAT.PCX", "CAT.PCX - Velumark"},
        {"Velumark: (no file)", "(no file) - Velumark"},
        {"Velumark: C:\\CAF\xC9.PCX", "CAF\xC3\x89.PCX - Velumark"},
        {"Velumark", "Velumark"},
    };
    for (const auto& c : cases) EXPECT_EQ(display::WindowTitle(c.strip), c.title) << c.strip;
}

// The icon is the shipped picture, read into ARGB: transparent round the sheet,
// its frame black, the sheet white.
TEST(WindowIcon, IsTheShippedPictureOfTheSvg) {
    const std::string shipped = test::ReadFile(std::filesystem::path(VELUMARK_SOURCE_DIR) / "dist" / "velumark-48.pam");
    const auto builtIn = display::WindowIconPam();
    // Compared byte for byte, so a change to the shipped file or the built-in copy alone fails
    // here.
    EXPECT_EQ(std::string(builtIn.begin(), builtIn.end()), shipped);
    const auto icon = display::ReadGrayAlphaPam(builtIn);
    ASSERT_TRUE(icon);
    // The size has to be settled first: the lookup below takes 48 as the row length and indexes
    // unchecked, (2, 20) being element 20 * 48 + 2 = 962.
    ASSERT_EQ(icon->width, 48);
    ASSERT_EQ(icon->height, 48);
    const auto at = [&](int x, int y) { return icon->argb[static_cast<std::size_t>(y) * 48 + x]; };
    // Only alpha counts here, since a fully transparent pixel shows no colour.
    EXPECT_EQ(at(0, 0) >> 24, 0u);
    EXPECT_EQ(at(2, 20), 0xFF000000u);
    EXPECT_EQ(at(20, 15), 0xFFFFFFFFu);
}

TEST(WindowIcon, OnlyAGrayAndAlphaPamIsAnIcon) {
    // One pixel, gray 0x80 then alpha 0xFF. A zero byte in this literal would end the string
    // early.
    const std::string good = "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n\x80\xFF";
    const auto bytes = [](const std::string& s) {
        // The span only views the string's memory, so the string must outlive it.
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    const auto icon = display::ReadGrayAlphaPam(bytes(good));
    ASSERT_TRUE(icon);
    // The gray fills red, green and blue, with alpha in the top byte.
    EXPECT_EQ(icon->argb.at(0), 0xFF808080u);
    // The depth 4, width 0 and maxval 65535 cases carry as many pixel bytes as their headers call
    // for, so a length check alone would not refuse them.
    const std::string bad[] = {
        good.substr(0, good.size() - 1),  // a pixel cut short
        good + "x",                       // bytes behind the pixels
        "P6\n1 1\n255\n\x80\x80\x80",     // not a PAM
        "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n\x80\x80\x80\xFF",
        "P7\nWIDTH 0\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n",
        "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 2\nMAXVAL 65535\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n\x80\x80\xFF\xFF",
        "P7\nWIDTH 1x\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n\x80\xFF",
    };
    for (const auto& b : bad) EXPECT_FALSE(display::ReadGrayAlphaPam(bytes(b))) << b;
}

}  // namespace
