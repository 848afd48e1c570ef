// The title strip: the name and file centred, three stripes on each side.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/shell/shell.h"
#include "tests/support/machine.h"

namespace {

u16 ScreenPixel(int x, int y) {
    SetPort(GetScreenPort());
    return GetPixel(static_cast<i16>(x), static_cast<i16>(y));
}

// The program's resources open and font 1001 current, as start-up leaves them.
void UseTheSystemFont() {
    u16 error = 0, unused;
    OpenResourceFile(VELUMARK_BINARY, &error);
    shell.systemFont = LoadResource(1001, &unused, &error);
    ASSERT_EQ(error, 0);
    SetFont(shell.systemFont);
}

TEST(TitleBar, StripesRunFromTheEdgesTowardsTheText) {
    test::TestMachine m;
    UseTheSystemFont();
    u16 error = 0;
    const char* text = "Velumark: NONAME.PCX";
    const int textWidth = TextWidth(text, static_cast<i16>(std::strlen(text)));
    const int height = GetFontHeight() + 4;
    const int s = height / 4;
    const int d = ((640 - 2 * s - textWidth) / 6) * 2;

    DrawTitleBar("Velumark", "NONAME.PCX", &error);
    EXPECT_EQ(error, 0);
    for (int k = 1; k <= 3; ++k) {
        const int y = k * s;
        for (int x : {s, s + d, 640 - s - d, 640 - s}) EXPECT_EQ(ScreenPixel(x, y), 0) << x << "," << y;
        for (int x : {s - 1, s + d + 1, 640 - s - d - 1, 640 - s + 1}) EXPECT_EQ(ScreenPixel(x, y), 1) << x << "," << y;
    }
    EXPECT_EQ(ScreenPixel(320, height), 0) << "the strip is only as high as the font and 4";
    EXPECT_EQ(ScreenPixel(320, 0), 1);
}

TEST(TitleBar, ALongerTextHasShorterStripes) {
    test::TestMachine m;
    UseTheSystemFont();
    u16 error = 0;
    const int s = (GetFontHeight() + 4) / 4;
    DrawTitleBar("Velumark", "C:\\A\\RATHER\\LONGER\\PATH\\TO\\A\\PICTURE\\NAMED\\LONGNAME.PCX", &error);
    const int shortEnd = [&] {
        int x = s;
        while (ScreenPixel(x + 1, s) == 0) ++x;
        return x;
    }();
    DrawTitleBar("Velumark", "NONAME.PCX", &error);
    int longEnd = s;
    while (ScreenPixel(longEnd + 1, s) == 0) ++longEnd;
    EXPECT_LT(shortEnd, longEnd);
    // Wider than the strip: drawn all the same, cut at the screen's edges.
    DrawTitleBar(nullptr, std::string(70, 'W').c_str(), &error);
    EXPECT_EQ(error, 0);
}

}  // namespace

namespace {

// The title strip's pixels as DrawTitleBar leaves them.
std::vector<u16> Strip(const char* file) {
    u16 error = 0;
    DrawTitleBar("Velumark", file, &error);
    EXPECT_EQ(error, 0);
    std::vector<u16> pixels;
    for (int y = 0; y < GetFontHeight() + 4; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
}

// A path too long for the title keeps its drive and its file name: the
// directories that do not fit give way to "...".
TEST(TitleBar, ADeepPathKeepsTheFileName) {
    test::TestMachine m;
    UseTheSystemFont();
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\PICTURE.PCX",
         "C:\\...\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\PICTURE.PCX"},
        {"AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\X.PCX",
         "...\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\X.PCX"},
        {"C:\\SHORT\\X.PCX", "C:\\SHORT\\X.PCX"},
    };
    for (const auto& c : cases) EXPECT_EQ(Strip(c.file), Strip(c.shown)) << c.file;
}

}  // namespace
