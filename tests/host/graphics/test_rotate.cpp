// Turning Bitmaps a quarter turn, laying them out for a screen orientation, and
// drawing through ports over turned Bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abi/bytes.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "tests/support/machine.h"

namespace {

struct Mark {
    int x, y;
};
constexpr Mark kMarks[] = {{0, 0}, {99, 0}, {17, 5}, {50, 19}, {99, 19}};

Bitmap* Marked() {
    u16 error = 0;
    Bitmap* b = BitmapCreate(100, 20, 0, &error);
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
    EXPECT_EQ(BitmapDataSize(bitmap), 14 * 24);
    EXPECT_EQ(Data(bitmap), stored) << "a turned screen shows the same memory turned";
    // Clockwise: (x, y) goes to (height - 1 - y, x).
    std::string turned(21 * 100, '.');
    for (int y = 0; y < 100; ++y) turned[y * 21 + 20] = '\n';
    for (const Mark& p : kMarks) turned[p.x * 21 + (19 - p.y)] = '#';
    EXPECT_EQ(Picture(bitmap), turned);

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
    EXPECT_EQ(black, 20);
}

TEST(RotateBitmap, WhatIsNoBitmapIsAnErrorAndStaysAsItWas) {
    test::TestMachine m;
    u8 notFar[32] = {};
    u16 error = 0;
    u8* bitmap = BitmapCreate(8, 8, 0, &error);
    bitmap[0] = 'X';
    u8* cases[] = {nullptr, notFar, bitmap};
    for (u8* b : cases) {
        u8* before = b;
        error = 0;
        RotateBitmap(&b, 1, &error);
        EXPECT_NE(error, 0);
        EXPECT_EQ(b, before);
        error = 0;
        OrientBitmap(&b, 0, &error);
        EXPECT_NE(error, 0);
        EXPECT_EQ(b, before);
    }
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

}  // namespace
