// Turning Bitmaps a quarter turn, and orienting them for the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "host/dos/bytes.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "tests/support/machine.h"

namespace {

// A Bitmap block as the image code makes one: "BI" header, rows along the width,
// stored rows rounded up to 8, a spare byte.
u8* MakeBitmap(int width, int height) {
    const int rowBytes = ((width + 15) / 16) * 2;
    const int data = rowBytes * ((height + 7) & ~7);
    void* block = nullptr;
    u16 error = 0;
    AllocMemory(static_cast<u32>(16 + data + 1), &block, &error);
    u8* b = static_cast<u8*>(block);
    std::memset(b, 0, static_cast<std::size_t>(16 + data));
    dos::Poke16(b, 0, 0x4942);
    dos::Poke16(b, 2, 16);
    dos::Poke16(b, 4, static_cast<u16>(width));
    dos::Poke16(b, 6, static_cast<u16>(height));
    dos::Poke16(b, 8, static_cast<u16>(data));
    b[12] = 1;
    return b;
}

bool Black(const u8* b, int x, int y) {
    const int rowBytes = ((dos::Peek16(b, 4) + 15) / 16) * 2;
    const u8* w = b + 16 + y * rowBytes + 2 * (x / 16);
    return ((w[0] | (w[1] << 8)) >> (15 - x % 16)) & 1;
}

void SetBlack(u8* b, int x, int y) {
    const int rowBytes = ((dos::Peek16(b, 4) + 15) / 16) * 2;
    u8* w = b + 16 + y * rowBytes + 2 * (x / 16);
    const unsigned bit = 0x8000u >> (x % 16);
    w[0] |= static_cast<u8>(bit);
    w[1] |= static_cast<u8>(bit >> 8);
}

TEST(RotateBitmap, AQuarterTurnClockwiseAndFourGiveTheFirstPictureBack) {
    test::TestMachine m;
    u8* bitmap = MakeBitmap(100, 20);
    const struct {
        int x, y;
    } marks[] = {{0, 0}, {99, 0}, {17, 5}, {50, 19}};
    for (const auto& p : marks) SetBlack(bitmap, p.x, p.y);

    u16 error = 1;
    RotateBitmap(&bitmap, 1, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(dos::Peek16(bitmap, 4), 20);
    EXPECT_EQ(dos::Peek16(bitmap, 6), 100);
    EXPECT_EQ(bitmap[10], 1);
    EXPECT_EQ(dos::Peek16(bitmap, 8), 4 * 104);
    // Clockwise: (x, y) goes to (height - 1 - y, x).
    for (const auto& p : marks) EXPECT_TRUE(Black(bitmap, 19 - p.y, p.x)) << p.x << "," << p.y;
    int black = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 20; ++x) black += Black(bitmap, x, y);
    EXPECT_EQ(black, 4);

    for (u8 orientation : {2, 3, 0}) {
        RotateBitmap(&bitmap, orientation, &error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(bitmap[10], orientation);
    }
    EXPECT_EQ(dos::Peek16(bitmap, 4), 100);
    for (const auto& p : marks) EXPECT_TRUE(Black(bitmap, p.x, p.y));
}

TEST(RotateBitmap, WhatIsNoBitmapIsAnErrorAndStaysAsItWas) {
    test::TestMachine m;
    u8 notFar[32] = {};
    u8* bitmap = MakeBitmap(8, 8);
    bitmap[0] = 'X';
    u8* cases[] = {nullptr, notFar, bitmap};
    for (u8* b : cases) {
        u8* before = b;
        u16 error = 0;
        RotateBitmap(&b, 1, &error);
        EXPECT_NE(error, 0);
        EXPECT_EQ(b, before);
        error = 0;
        OrientBitmap(&b, 0, &error);
        EXPECT_NE(error, 0);
    }
    u16 error = 0;
    RotateBitmap(nullptr, 1, &error);
    EXPECT_NE(error, 0);
}

TEST(OrientBitmap, OrientationZeroIsTheScreensAndLeavesTheBitmap) {
    test::TestMachine m;
    u8* bitmap = MakeBitmap(30, 10);
    SetBlack(bitmap, 3, 4);
    u8* before = bitmap;
    u16 error = 1;
    OrientBitmap(&bitmap, 0, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(bitmap, before);
    EXPECT_TRUE(Black(bitmap, 3, 4));
}

}  // namespace
