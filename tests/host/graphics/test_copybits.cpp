// CopyBits between ports, and windows as ports on the screen: offset by their
// rect, clipped to it, to their clip and to the shown windows in front of them.
#include <gtest/gtest.h>

#include <random>

#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "tests/host/graphics/art.h"
#include "tests/host/graphics/window_record.h"
#include "tests/support/machine.h"

namespace {

using test::Window;

// The screen's pixels in (x, y, w, h) as Art draws them.
std::string ScreenArt(i16 x, i16 y, i16 w, i16 h) {
    // Art reads a whole port, so the wanted part of the screen is first copied into a scratch port
    // of just that size. The tests below thus see the screen through CopyBits itself.
    u16 error = 0;
    const u16 copy = NewPort(w, h, 0, &error);
    const Rect r{x, y, w, h};
    CopyBits(GetScreenPort(), copy, &r, 0, 0);
    std::string art = test::Art(copy);
    DisposePort(copy, 0, &error);
    return art;
}

TEST(CopyBits, MatchesAPixelCopyAtEveryAlignmentAndOverlap) {
    test::TestMachine m;
    u16 error = 0;
    // Neither 70 nor 50 is a multiple of 16, so rows end in the middle of a word.
    const u16 a = NewPort(70, 9, 0, &error);
    const u16 b = NewPort(50, 12, 1, &error);
    std::mt19937 rng(7);
    for (int n = 0; n < 300; ++n) {
        SetPort(a);
        for (int k = 0; k < 40; ++k) SetPixel(static_cast<i16>(rng() % 70), static_cast<i16>(rng() % 9));
        const u16 to = n % 2 ? a : b;  // every other copy within the same port
        // Both texts are taken before the copy, so when source and target are the same port the
        // expected pixels still come from the state before it.
        const std::string from = test::Art(a), before = test::Art(to);
        // Sources start at -5 to 74 across and -2 to 9 down, and sizes may be 0, so boxes hang
        // over each edge or miss the port. The subtraction wraps in unsigned arithmetic; the cast
        // to i16 brings back the small negative number.
        const Rect r{static_cast<i16>(rng() % 80 - 5), static_cast<i16>(rng() % 12 - 2), static_cast<i16>(rng() % 60),
                     static_cast<i16>(rng() % 10)};
        const i16 x = static_cast<i16>(rng() % 70 - 10), y = static_cast<i16>(rng() % 14 - 3);
        CopyBits(a, to, &r, x, y);

        std::string expected = before;
        const int toWidth = to == a ? 70 : 50, toHeight = to == a ? 9 : 12;
        for (int py = 0; py < r.height; ++py)
            for (int px = 0; px < r.width; ++px) {
                const int sx = r.x + px, sy = r.y + py, dx = x + px, dy = y + py;
                if (sx < 0 || sy < 0 || sx >= 70 || sy >= 9 || dx < 0 || dy < 0 || dx >= toWidth || dy >= toHeight)
                    continue;
                // A row of text is one longer than the port is wide, for its newline: 71 for port
                // a.
                expected[static_cast<std::size_t>(dy * (toWidth + 1) + dx)] =
                    from[static_cast<std::size_t>(sy * 71 + sx)];
            }
        ASSERT_EQ(test::Art(to), expected) << "copy " << n;
    }
}

TEST(Windows, DrawOffsetByTheirRectAndBehindTheWindowsInFront) {
    test::TestMachine m;
    // The window made first is in front. It covers columns 14 to 17 and rows 11 to 13 of the
    // screen, which are columns 5 to 8 and rows 2 to 4 of the text below, as that starts at (9,
    // 9).
    const u16 front = Window(m, 14, 11, 4, 3, true);
    const u16 back = Window(m, 10, 10, 8, 5, true);
    SetPort(back);
    i16 w = 0, h = 0;
    GetPortSize(&w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 5);
    const Rect all{-5, -5, 40, 40};
    PaintRect(&all, 0);
    EXPECT_EQ(ScreenArt(9, 9, 10, 7),
              "..........\n"
              ".########.\n"
              ".####.....\n"
              ".####.....\n"
              ".####.....\n"
              ".########.\n"
              "..........\n");
    // The front window draws over it; hiding is the windows family's business.
    SetPort(front);
    DrawLine(0, 0, 3, 0);
    EXPECT_EQ(ScreenArt(9, 9, 10, 7),
              "..........\n"
              ".########.\n"
              ".########.\n"
              ".####.....\n"
              ".####.....\n"
              ".########.\n"
              "..........\n");
    EXPECT_EQ(test::Art(front), "####\n....\n....\n");
}

TEST(Windows, AHiddenWindowIsBehindEveryShownOne) {
    test::TestMachine m;
    Window(m, 0, 0, 4, 2, true);
    const u16 hidden = Window(m, 2, 0, 4, 2, false);
    SetPort(hidden);
    const Rect all{0, 0, 4, 2};
    PaintRect(&all, 0);
    // The windows share columns 2 and 3, where the shown one wins. The rest of the hidden one,
    // columns 4 and 5, still reaches the screen.
    EXPECT_EQ(ScreenArt(0, 0, 7, 2), "....##.\n....##.\n");
}

TEST(Windows, PatternsAlignToTheWindowsOwnCoordinates) {
    test::TestMachine m;
    constexpr u8 kCorner[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};
    const u16 window = Window(m, 3, 5, 12, 10, true);
    SetPort(window);
    SetPattern(kCorner);
    const Rect all{0, 0, 12, 10};
    FillRect(&all, 0);
    // One black pixel in every 8 by 8, counted from the window's corner. Counted from the
    // screen's, the first would be at column 5, row 3 of this window.
    EXPECT_EQ(test::Art(window), "#.......#...\n" + test::Blank(12, 7) + "#.......#...\n" + test::Blank(12, 1));
}

TEST(Windows, CopyBitsScrollsWithinAWindowThatAnotherCovers) {
    // The covered part splits the window in pieces; none may read what another
    // piece already wrote.
    test::TestMachine m;
    Window(m, 5, 1, 1, 1, true);
    const u16 window = Window(m, 0, 0, 10, 3, true);
    SetPort(window);
    test::Paint("#.#..#....\n.#..#.....\n#...#....#\n");
    const std::string before = ScreenArt(0, 0, 10, 3);
    const Rect part{0, 0, 8, 3};
    CopyBits(window, window, &part, 2, 0);
    std::string expected = before;
    // Pixel (5, 1) belongs to the window in front and must not change. Reading pixels already
    // written would show in the top row: column 6 should get the white of column 4, but column 4
    // has by then turned black from column 2.
    for (int y = 0; y < 3; ++y)
        for (int x = 2; x < 10; ++x)
            if (!(y == 1 && x == 5)) expected[y * 11 + x] = before[y * 11 + x - 2];
    EXPECT_EQ(ScreenArt(0, 0, 10, 3), expected);
}

}  // namespace
