// Turning Bitmaps a quarter turn, laying them out for a screen orientation, and
// drawing through ports over turned Bitmaps; the block-wise turn against a pixel
// reference, and turned Bitmaps drawn, changed in place and turned at random
// against a picture kept beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "abi/bytes.h"
#include "host/stylink/graphics/turned_bitmap.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "tests/support/machine.h"

namespace {

// Checks two calls that differ in what they keep: RotateBitmap turns the picture a quarter
// clockwise and stores it for the orientation asked for, while OrientBitmap leaves the picture
// alone and changes only how it is stored. In both cases the stored rows are the picture turned
// counter-clockwise by as many quarters as the orientation says. So the tests look at a Bitmap
// twice, as a port shows it and as its raw bytes. Both calls take the address of the Bitmap
// pointer, and the tests go on with whatever it holds afterwards. TurnBits is tested alone on
// plain buffers, and the last test mixes all the paths at random.
struct Mark {
    int x, y;
};
// Three corners of a 100 x 20 picture are marked and the fourth, (0, 19), is not, so a turn the
// wrong way or a mirrored picture can't pass for the right one.
constexpr Mark kMarks[] = {{0, 0}, {99, 0}, {17, 5}, {50, 19}, {99, 19}};

Bitmap* Marked() {
    u16 error = 0;
    Bitmap* b = BitmapCreate(100, 20, 0, &error);
    // Writes the bytes directly, which works because orientation 0 stores the picture's own rows.
    // Pixels lie in 16-bit words with the low byte first, hence the ^ 1: mark (17, 5) is in byte 2
    // of its row, stored as byte 3, under the bit 0x40.
    for (const Mark& m : kMarks) {
        u8* byte = BitmapData(b) + m.y * BitmapRowBytes(b) + ((m.x / 8) ^ 1);
        *byte = static_cast<u8>(*byte | (0x80 >> (m.x % 8)));
    }
    return b;
}

// The picture as a port over the Bitmap shows it, '#' for black.
std::string Picture(Bitmap* b) {
    u16 error = 0;
    const u16 port = BitmapPort(b, &error);
    EXPECT_EQ(error, 0);
    const u16 previous = GetPort();
    SetPort(port);
    std::string s;
    for (int y = 0; y < BitmapHeight(b); ++y) {
        for (int x = 0; x < BitmapWidth(b); ++x) s += GetPixel(static_cast<i16>(x), static_cast<i16>(y)) ? '#' : '.';
        s += '\n';
    }
    // The old port is made current again before the record is freed, so the current port never
    // points at a freed block. Only the port's record goes; the Bitmap under it stays in use.
    SetPort(previous);
    FreeBlock(GetWindowInfo(port), &error);
    return s;
}

std::vector<u8> Data(const Bitmap* b) { return {BitmapData(b), BitmapData(b) + BitmapDataSize(b)}; }

TEST(RotateBitmap, AQuarterTurnClockwiseStoresOddOrientationsAlongTheHeight) {
    test::TestMachine m;
    Bitmap* bitmap = Marked();
    const std::vector<u8> stored = Data(bitmap);
    const std::string upright = Picture(bitmap);

    u16 error = 1;
    RotateBitmap(&bitmap, 1, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(BitmapWidth(bitmap), 20);
    EXPECT_EQ(BitmapHeight(bitmap), 100);
    EXPECT_EQ(BitmapOrientation(bitmap), 1);
    EXPECT_EQ(BitmapRowBytes(bitmap), 14) << "rows along the height";
    // The stored rows are 100 pixels long, 14 bytes, and there are 20 of them, rounded up to 24.
    EXPECT_EQ(BitmapDataSize(bitmap), 14 * 24);
    EXPECT_EQ(Data(bitmap), stored) << "a turned screen shows the same memory turned";
    // Clockwise: (x, y) goes to (height - 1 - y, x).
    std::string turned(21 * 100, '.');
    for (int y = 0; y < 100; ++y) turned[y * 21 + 20] = '\n';
    for (const Mark& p : kMarks) turned[p.x * 21 + (19 - p.y)] = '#';
    EXPECT_EQ(Picture(bitmap), turned);

    // Each pass turns the picture once more and raises the orientation by one, so the two cancel
    // out and the bytes can stay as they are. After the fourth turn the picture is upright again.
    for (u8 orientation : {2, 3, 0}) {
        RotateBitmap(&bitmap, orientation, &error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(BitmapOrientation(bitmap), orientation);
    }
    EXPECT_EQ(BitmapWidth(bitmap), 100);
    EXPECT_EQ(Data(bitmap), stored);
    EXPECT_EQ(Picture(bitmap), upright);
}

TEST(RotateBitmap, AnyTargetOrientationTurnsThePictureTheSameWay) {
    test::TestMachine m;
    Bitmap* reference = Marked();
    u16 error = 0;
    RotateBitmap(&reference, 1, &error);
    const std::string turned = Picture(reference);
    // From orientation 0 only target 1 can keep the bytes. These targets need the pixels really
    // moved, yet must show the same picture.
    for (u8 orientation : {0, 2, 3}) {
        Bitmap* b = Marked();
        RotateBitmap(&b, orientation, &error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(BitmapOrientation(b), orientation);
        EXPECT_EQ(BitmapRowBytes(b), orientation & 1 ? 14 : 4);
        EXPECT_EQ(Picture(b), turned) << int{orientation};
    }
}

TEST(OrientBitmap, KeepsThePictureAndStoresItForTheOrientation) {
    test::TestMachine m;
    for (u8 orientation : {1, 2, 3}) {
        Bitmap* b = Marked();
        const std::string upright = Picture(b);
        const std::vector<u8> stored = Data(b);
        u16 error = 1;
        OrientBitmap(&b, orientation, &error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(BitmapOrientation(b), orientation);
        EXPECT_EQ(BitmapWidth(b), 100);
        // The picture is still 100 wide and 20 high, so odd orientations store rows of 20 pixels,
        // 4 bytes, and even ones rows of 100 pixels, 14 bytes.
        EXPECT_EQ(BitmapRowBytes(b), orientation & 1 ? 4 : 14);
        EXPECT_EQ(Picture(b), upright);
        OrientBitmap(&b, 0, &error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(BitmapOrientation(b), 0);
        EXPECT_EQ(Data(b), stored) << "turned back for real";
    }
    Bitmap* b = Marked();
    Bitmap* before = b;
    u16 error = 1;
    OrientBitmap(&b, 0, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(b, before) << "the orientation it has needs nothing";
}

TEST(OrientBitmap, DrawingThroughAPortOverATurnedBitmapLandsInItsPicture) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(30, 10, 1, &error);
    ASSERT_EQ(error, 0);
    const u16 port = BitmapPort(b, &error);
    SetPort(port);
    const Rect r{2, 3, 5, 4};
    PaintRect(&r, 0);
    SetPort(GetScreenPort());
    FreeBlock(GetWindowInfo(port), &error);
    // Back in orientation 0 the bytes follow the picture's rows, so the loop below can read them
    // without a port.
    OrientBitmap(&b, 0, &error);
    ASSERT_EQ(error, 0);
    int black = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) {
            const u8 byte = BitmapData(b)[y * BitmapRowBytes(b) + ((x / 8) ^ 1)];
            const bool on = (byte >> (7 - x % 8)) & 1;
            black += on;
            EXPECT_EQ(on, x >= 2 && x < 7 && y >= 3 && y < 7) << x << "," << y;
        }
    // 5 x 4 pixels, all of them inside the Bitmap.
    EXPECT_EQ(black, 20);
}

TEST(RotateBitmap, WhatIsNoBitmapIsAnErrorAndStaysAsItWas) {
    test::TestMachine m;
    u8 notFar[32] = {};
    u16 error = 0;
    u8* bitmap = BitmapCreate(8, 8, 0, &error);
    bitmap[0] = 'X';
    // Three ways to be no Bitmap: no pointer, an array of the test's own outside the machine's
    // memory, and a real Bitmap whose first byte is no longer 'B'.
    u8* cases[] = {nullptr, notFar, bitmap};
    for (u8* b : cases) {
        u8* before = b;
        error = 0;
        RotateBitmap(&b, 1, &error);
        EXPECT_NE(error, 0);
        EXPECT_EQ(b, before);
        error = 0;
        // Orientation 0 is the one the damaged Bitmap already has, so the check must come before
        // the shortcut for nothing to do.
        OrientBitmap(&b, 0, &error);
        EXPECT_NE(error, 0);
        EXPECT_EQ(b, before);
    }
    // With its 'B' back the Bitmap is valid again, and the errors below can only come from the
    // orientation. Taking just the low two bits of 4 would give 0 and look like success.
    bitmap[0] = 'B';
    for (u8 orientation : {4, 255}) {
        error = 0;
        OrientBitmap(&bitmap, orientation, &error);
        EXPECT_NE(error, 0) << "never a false success";
    }
    error = 0;
    RotateBitmap(nullptr, 1, &error);
    EXPECT_NE(error, 0);
}

bool Black(const stylink::gfx::BitmapView& v, int x, int y) {
    return (v.bits[y * v.rowBytes + ((x / 8) ^ 1)] >> (7 - x % 8)) & 1;
}

// What turning means, one pixel at a time: the pixel of `from` at (x, y) after
// `turns` quarter turns counter-clockwise of a width x height picture.
void TurnedPixel(int turns, int width, int height, int x, int y, int* tx, int* ty) {
    // The mask also handles negative counts: -1 & 3 is 3, one turn clockwise. In a 100 x 20
    // picture (17, 5) goes to (5, 82) after one turn and to (14, 17) after three.
    switch (turns & 3) {
        case 0: *tx = x, *ty = y; break;
        case 1: *tx = y, *ty = width - 1 - x; break;
        case 2: *tx = width - 1 - x, *ty = height - 1 - y; break;
        case 3: *tx = height - 1 - y, *ty = x; break;
    }
}

TEST(TurnBits, EveryTurnOfEverySizeMatchesThePixelReference) {
    std::mt19937 rng(25);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 2000; ++n) {
        // About one side in four may reach 150 pixels; the others stay within 40, where widths
        // that don't fill a byte or word come up often.
        const int width = in(1, in(0, 3) == 0 ? 150 : 40), height = in(1, in(0, 3) == 0 ? 150 : 40);
        const int turns = in(-4, 4);
        const bool odd = turns & 1;
        std::vector<std::uint8_t> from(static_cast<std::size_t>(stylink::gfx::BitmapView::RowBytesFor(width)) * height);
        const stylink::gfx::BitmapView source{from.data(), stylink::gfx::BitmapView::RowBytesFor(width), width, height};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (rng() & 1) from[y * source.rowBytes + ((x / 8) ^ 1)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        const int toWidth = odd ? height : width, toHeight = odd ? width : height;
        // Half the targets get a spare word in each row, so a turn that worked out the row length
        // from the width instead of using rowBytes would fail.
        const int toRowBytes = stylink::gfx::BitmapView::RowBytesFor(toWidth) + 2 * in(0, 1);
        std::vector<std::uint8_t> to(static_cast<std::size_t>(toRowBytes) * toHeight, 0);
        const stylink::gfx::BitmapView target{to.data(), toRowBytes, toWidth, toHeight};
        stylink::gfx::TurnBits(source, target, turns);
        bool same = true;
        for (int y = 0; y < height && same; ++y)
            for (int x = 0; x < width && same; ++x) {
                int tx = 0, ty = 0;
                TurnedPixel(turns, width, height, x, y, &tx, &ty);
                same = Black(source, x, y) == Black(target, tx, ty);
            }
        // The bits beyond the picture's width must still be white, since the buffer began as zeros
        // and the turn may write only pixels of the picture.
        for (int y = 0; y < toHeight && same; ++y)
            for (int x = toWidth; x < 8 * toRowBytes; ++x) same = same && !Black(target, x, y);
        ASSERT_TRUE(same) << "case " << n << ": " << width << "x" << height << " turned " << turns;
    }
}

// Turned Bitmaps as a program uses them: drawn into through ports, read through
// ports, changed in their bytes directly, turned and laid out anew, three at a
// time so that upright copies are made, used again, found out of date and put
// aside. Each is checked against a picture kept pixel by pixel.
TEST(TurnedBitmaps, DrawnChangedAndTurnedAtRandomShowTheirPicture) {
    test::TestMachine m;
    std::mt19937 rng(2025);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct Kept {
        Bitmap* bitmap;
        // The sides of the picture as seen, not of the stored rows, which are swapped against it
        // in odd orientations.
        int width, height;
        std::vector<bool> black;  // the picture, row by row
    };
    std::vector<Kept> kept;
    u16 error = 0;
    for (int i = 0; i < 3; ++i) {
        const int width = in(1, 90), height = in(1, 60);
        Kept k{BitmapCreate(static_cast<u16>(width), static_cast<u16>(height), static_cast<u8>(in(0, 3)), &error),
               width, height, std::vector<bool>(static_cast<std::size_t>(width) * height)};
        ASSERT_EQ(error, 0);
        kept.push_back(k);
    }
    // The column comes first in TurnedPixel's results, so the two pointers are passed in swapped
    // order. For a 90 x 60 picture in orientation 1, pixel (10, 4) is stored in row 79, column 4.
    const auto stored = [](const Kept& k, int x, int y, int* row, int* column) {
        // The stored rows are the picture turned `orientation` quarter turns counter-clockwise.
        TurnedPixel(BitmapOrientation(k.bitmap), k.width, k.height, x, y, column, row);
    };
    for (int step = 0; step < 1500; ++step) {
        Kept& k = kept[in(0, 2)];
        switch (in(0, 4)) {
            case 0: {  // drawn into through a port
                // The rect may start up to 5 pixels outside the picture or run past its far edges.
                // The port has to clip it, and the loop below clips the kept picture to the same
                // pixels.
                const Rect r{static_cast<i16>(in(-5, k.width)), static_cast<i16>(in(-5, k.height)),
                             static_cast<i16>(in(0, 40)), static_cast<i16>(in(0, 40))};
                const u16 port = BitmapPort(k.bitmap, &error);
                ASSERT_EQ(error, 0);
                SetPort(port);
                InvertRect(&r, 0);
                SetPort(GetScreenPort());
                FreeBlock(GetWindowInfo(port), &error);
                for (int y = std::max<int>(r.y, 0); y < std::min(r.y + r.height, k.height); ++y)
                    for (int x = std::max<int>(r.x, 0); x < std::min(r.x + r.width, k.width); ++x)
                        k.black[y * k.width + x] = !k.black[y * k.width + x];
                break;
            }
            case 1: {  // a byte of the picture changed in place, as the program may
                const int x = in(0, k.width - 1), y = in(0, k.height - 1);
                int row = 0, column = 0;
                stored(k, x, y, &row, &column);
                u8* byte = BitmapData(k.bitmap) + row * BitmapRowBytes(k.bitmap) + ((column / 8) ^ 1);
                *byte = static_cast<u8>(*byte ^ (0x80 >> (column % 8)));
                k.black[y * k.width + x] = !k.black[y * k.width + x];
                break;
            }
            case 2: {  // turned a quarter clockwise
                // The new picture is k.height wide, so the index uses the old sides, and they may
                // be swapped only after the loop. In a 3 x 2 picture (2, 0) goes to row 2, column
                // 1, index 5.
                std::vector<bool> turned(k.black.size());
                for (int y = 0; y < k.height; ++y)
                    for (int x = 0; x < k.width; ++x)
                        turned[x * k.height + (k.height - 1 - y)] = k.black[y * k.width + x];
                RotateBitmap(&k.bitmap, static_cast<u8>(in(0, 3)), &error);
                ASSERT_EQ(error, 0);
                k.black = turned;
                std::swap(k.width, k.height);
                break;
            }
            case 3:  // stored for another screen orientation
                // The kept picture is left untouched, because only the stored layout may change.
                OrientBitmap(&k.bitmap, static_cast<u8>(in(0, 3)), &error);
                ASSERT_EQ(error, 0);
                break;
            case 4: {  // read whole through a port, into an upright Bitmap
                // The copy is made in orientation 0, so its bytes can be compared row by row
                // whatever the orientation of the source. It is freed in the same step, or copies
                // would pile up in the machine's memory.
                Bitmap* upright = BitmapCreate(static_cast<u16>(k.width), static_cast<u16>(k.height), 0, &error);
                const Rect all{0, 0, static_cast<i16>(k.width), static_cast<i16>(k.height)};
                CopyBitmapToBitmap(k.bitmap, upright, &all, 0, 0);
                for (int y = 0; y < k.height; ++y)
                    for (int x = 0; x < k.width; ++x) {
                        const bool black =
                            (BitmapData(upright)[y * BitmapRowBytes(upright) + ((x / 8) ^ 1)] >> (7 - x % 8)) & 1;
                        ASSERT_EQ(black, k.black[y * k.width + x]) << "step " << step << " at " << x << "," << y;
                    }
                BitmapFree(upright, &error);
                break;
            }
        }
        // The stored bytes themselves, whatever path changed them last.
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x) {
                // Reads the memory without a port, using the orientation the Bitmap has now. A
                // drawing that reached only an upright copy and not the Bitmap's own bytes would
                // fail here, in the very step that made it.
                int row = 0, column = 0;
                stored(k, x, y, &row, &column);
                const bool black =
                    (BitmapData(k.bitmap)[row * BitmapRowBytes(k.bitmap) + ((column / 8) ^ 1)] >> (7 - column % 8)) & 1;
                ASSERT_EQ(black, k.black[y * k.width + x]) << "step " << step << " stored at " << x << "," << y;
            }
    }
}

}  // namespace
