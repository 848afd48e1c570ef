// The picture the window shows: screen pixels, with the pointer over them, and the
// box of what changed between two pictures.
#include <gtest/gtest.h>

#include <vector>

#include "host/display/frame.h"

namespace {

using display::kFrameBlack;
using display::kFrameWhite;

// The screen has one bit per pixel, 80 bytes to a row; the composed picture has one 32-bit value
// per pixel, 640 to a row.
struct Frame {
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(80 * 400);
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(640 * 400);

    // The leftmost pixel is bit 15 of a little-endian word, so pixels 0 to 7 of a word lie in its
    // second byte. For x = 100 the word starts at byte 12, the pixel is in byte 13, and its bit is
    // 0x08.
    void SetBlack(int x, int y) { screen[y * 80 + (x / 16) * 2 + (x % 16 < 8 ? 1 : 0)] |= 0x80 >> (x % 8); }
    std::uint32_t At(int x, int y) const { return pixels[y * 640 + x]; }
    int CountBlack() const {
        int n = 0;
        for (auto p : pixels) n += p == kFrameBlack ? 1 : 0;
        return n;
    }
};

// The points lie on both sides of byte and word borders and at the picture's corners, where
// swapped bytes or a wrong row length would show. The final count catches black pixels anywhere
// else.
TEST(Frame, ScreenWordsBecomePixelsLeftToRight) {
    Frame f;
    const struct {
        int x, y;
    } black[] = {{0, 0}, {7, 0}, {8, 0}, {15, 0}, {16, 0}, {639, 0}, {300, 200}, {0, 399}, {639, 399}};
    for (const auto& p : black) f.SetBlack(p.x, p.y);
    display::ComposeFrame(f.screen, nullptr, f.pixels);
    for (const auto& p : black) EXPECT_EQ(f.At(p.x, p.y), kFrameBlack) << p.x << "," << p.y;
    EXPECT_EQ(f.CountBlack(), static_cast<int>(std::size(black)));
}

// Each pixel of a pointer row: mask and image bits together say cover-black,
// cover-white, invert or leave alone.
TEST(Frame, ThePointerCoversOrInvertsAsItsMaskSays) {
    Frame f;
    for (int x = 100; x < 104; ++x) f.SetBlack(x, 50);  // black under columns 0..3
    display::Pointer pointer;
    // Columns 0..3 over black and 4..7 over white: covered black, covered white,
    // inverted, untouched, in that order on each half.
    pointer.mask[0] = 0b1100'1100'0000'0000;
    // Mask and image bits 1,1 cover black, 1,0 cover white, 0,1 invert and 0,0 leave the pixel
    // alone.
    pointer.image[0] = 0b1010'1010'0000'0000;
    const display::PointerAt at{pointer, 100, 50};
    display::ComposeFrame(f.screen, &at, f.pixels);
    // Only the third and fourth columns of each half depend on what lies beneath: inverting turns
    // black to white and white to black, and untouched pixels keep their colour.
    const std::uint32_t want[] = {kFrameBlack, kFrameWhite, kFrameWhite, kFrameBlack,
                                  kFrameBlack, kFrameWhite, kFrameBlack, kFrameWhite};
    for (int column = 0; column < 8; ++column) EXPECT_EQ(f.At(100 + column, 50), want[column]) << column;
    // Pixels 100 to 103 are the low four bits of byte 13 in the row, as SetBlack left them.
    EXPECT_EQ(f.screen[50 * 80 + 12 + 1], 0x0F) << "the screen memory is not touched";
}

TEST(Frame, ThePointerHotSpotLiesOnThePenAndTheEdgesCutIt) {
    display::Pointer square;
    square.mask.fill(0xFFFF);
    square.image.fill(0xFFFF);
    square.hotX = 8;
    square.hotY = 8;
    // The 16 by 16 square reaches from 8 pixels before the pen to 7 after it. At 0 that leaves
    // columns 0 to 7, so 8 * 8 = 64; at 639 it leaves 631 to 639, so 9 * 9 = 81 in the corner.
    const struct {
        int x, y;
        int blackPixels;
    } cases[] = {{100, 100, 256}, {0, 0, 64}, {639, 399, 81}, {639, 200, 9 * 16}};
    for (const auto& c : cases) {
        Frame f;
        const display::PointerAt at{square, c.x, c.y};
        display::ComposeFrame(f.screen, &at, f.pixels);
        EXPECT_EQ(f.CountBlack(), c.blackPixels) << c.x << "," << c.y;
        EXPECT_EQ(f.At(c.x, c.y), kFrameBlack);
    }
}

TEST(Frame, TheChangedBoxHoldsEveryPixelThatDiffersAndNoMore) {
    struct Point {
        int x, y;
    };
    // Boxes are x, y, width, height, with both end pixels counted: columns 100 to 120 and rows 48
    // to 65 give 21 by 18. No change gives the default box.
    const struct {
        const char* what;
        std::vector<Point> changed;
        display::FrameBox box;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{5, 7}}, {5, 7, 1, 1}},
        {"the corners", {{0, 0}, {639, 399}}, {0, 0, 640, 400}},
        {"a pointer's old and new places", {{100, 50}, {115, 65}, {120, 48}}, {100, 48, 21, 18}},
        {"the last column of one row, the first of another", {{639, 10}, {0, 12}}, {0, 10, 640, 3}},
    };
    const std::vector<std::uint32_t> before(640 * 400, kFrameWhite);
    for (const auto& c : cases) {
        std::vector<std::uint32_t> now = before;
        for (const Point& p : c.changed) now[p.y * 640 + p.x] = kFrameBlack;
        EXPECT_EQ(display::ChangedBox(now, before), c.box) << c.what;
    }
}

}  // namespace
