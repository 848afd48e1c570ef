// Bitmaps: their sizes and header, clones, and the ports and copies onto them.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "tests/support/bitmaps.h"
#include "tests/support/machine.h"

namespace {

TEST(Bitmap, SizesFollowTheRowsTheyStore) {
    test::TestMachine m;
    // Rows are padded to an even number of bytes and their count to a multiple of 8: 100 x 37
    // needs 13 bytes, stored as 14, and 40 rows, so 560 bytes. Orientations 1 and 3 store the
    // picture turned, with rows along the height: 100 x 37 then takes 6 bytes by 104 rows, 624 in
    // all.
    const struct {
        u16 width, height;
        u8 orientation;
        u16 rowBytes, storedRows, dataSize;
    } accepted[] = {
        {640, 400, 0, 80, 400, 32000}, {640, 816, 0, 80, 816, 65280}, {100, 37, 0, 14, 40, 560},
        {100, 37, 1, 6, 104, 624},     {1, 1, 0, 2, 8, 16},           {816, 640, 3, 80, 816, 65280},
        {37, 100, 2, 6, 104, 624},
    };
    for (const auto& c : accepted) {
        u16 error = 0;
        Bitmap* b = BitmapCreate(c.width, c.height, c.orientation, &error);
        ASSERT_NE(b, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(error, 0);
        EXPECT_EQ(dos::Peek16(b, 0), 0x4942);
        EXPECT_EQ(dos::Peek16(b, 2), 16);
        EXPECT_EQ(BitmapWidth(b), c.width);
        EXPECT_EQ(BitmapHeight(b), c.height);
        EXPECT_EQ(BitmapDataSize(b), c.dataSize);
        EXPECT_EQ(BitmapOrientation(b), c.orientation);
        EXPECT_EQ(b[11], 0);
        EXPECT_EQ(b[12], 1);
        EXPECT_EQ(b[13] | b[14] | b[15], 0);
        EXPECT_EQ(BitmapRowBytes(b), c.rowBytes);
        EXPECT_EQ(BitmapStoredRows(b), c.storedRows);
        EXPECT_EQ(dos::FarPointer(dos::SegmentOf(b)), b) << "blocks start at offset 0";
        // The 17 bytes are the 16 of the header and one spare byte after the data.
        EXPECT_GE(m.machine().Memory().BlockBytes(dos::SegmentOf(b)), c.dataSize + 17u);
        const u8* data = BitmapData(b);
        EXPECT_TRUE(std::all_of(data, data + c.dataSize, [](u8 x) { return x == 0; })) << "white, padding too";
        BitmapFree(b, &error);
        EXPECT_EQ(error, 0);
    }

    // The limit applies to the padded size: 817 rows are stored as 824, and 824 x 80 = 65920 no
    // longer fits 16 bits. With orientation 1 the width counts as rows, so 817 x 640 fails alike.
    // A height of 65530 rounds up to 65536, which is 0 in 16 bits. 32760 x 8 would need only 32768
    // bytes, but its row of 4096 bytes is refused.
    const struct {
        u16 width, height;
        u8 orientation;
    } refused[] = {
        {640, 817, 0}, {0, 400, 0},   {640, 0, 0},
        {0, 0, 1},     {817, 640, 1}, {65535, 1, 0},  // the 16-bit row arithmetic wraps to 0
        {32760, 8, 0}, {8, 65530, 0}, {65520, 8, 0},
    };
    for (const auto& c : refused) {
        u16 error = 0;
        EXPECT_EQ(BitmapCreate(c.width, c.height, c.orientation, &error), nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(error, kErrBitmapSize) << c.width << "x" << c.height;
    }
}

TEST(Bitmap, OutOfFarMemoryGivesThePlatformsCode) {
    test::TestMachine m;
    u16 error = 0;
    // Each bitmap is kept so that its block stays taken; the loop ends at the first nullptr.
    std::vector<Bitmap*> held;
    while (Bitmap* b = BitmapCreate(640, 816, 0, &error)) held.push_back(b);
    // The size itself is acceptable, so the code is the memory allocator's and not kErrBitmapSize.
    EXPECT_EQ(error, 8);
    EXPECT_GT(held.size(), 10u);
    for (Bitmap* b : held) BitmapFree(b, &error);
}

TEST(Bitmap, ClonesCopyEverythingAndFreeingTwiceFails) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(100, 37, 0, &error);
    test::FillRandom(b, 7);
    b[16 + BitmapDataSize(b)] = 0xA5;  // the spare byte goes along
    Bitmap* copy = BitmapClone(b, &error);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, b);
    // Covers header, 560 data bytes and the spare byte, 577 in all.
    EXPECT_EQ(std::memcmp(copy, b, 16 + 560 + 1), 0);
    // The original goes first: the copy has a block of its own, which must still be there to free
    // at the end.
    BitmapFree(b, &error);
    EXPECT_EQ(error, 0);
    BitmapFree(b, &error);
    EXPECT_EQ(error, 9) << "no longer a block";
    BitmapFree(copy, &error);
    EXPECT_EQ(error, 0);
}

TEST(BitmapPort, TheRecordDescribesTheBitmap) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(100, 37, 0, &error);
    const u16 port = BitmapPort(b, &error);
    ASSERT_EQ(error, 0);
    u8* record = dos::FarPointer(port);
    EXPECT_EQ(GetWindowInfo(port), record);
    // The pixel segment is one above the block's, because the 16-byte header fills exactly one
    // segment step. The rectangle at offset 8 is given as a size, 100 by 37, while the last four
    // words end in the last pixel inside, (99, 36).
    const u16 expected[] = {100, 37, static_cast<u16>(dos::SegmentOf(b) + 1), 3, 0, 0, 100, 37, 0, 0, 99, 36};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(dos::Peek16(record, 2 * i), expected[i]) << "offset " << 2 * i;
    EXPECT_TRUE(std::all_of(record + 24, record + 64, [](u8 x) { return x == 0; }));
    EXPECT_EQ(dos::FarPointer(dos::Peek16(record, 4)), BitmapData(b));
    // The record is a block apart from the bitmap and belongs to the caller, who frees both.
    FreeBlock(record, &error);
    EXPECT_EQ(error, 0);
    BitmapFree(b, &error);
}

// Copies between Bitmaps and the screen land pixel for pixel and release the
// ports they build.
TEST(BitmapPort, CopiesMovePixelsAndLeaveNoPortBehind) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* picture = BitmapCreate(100, 37, 0, &error);
    Bitmap* target = BitmapCreate(64, 64, 0, &error);
    test::FillRandom(picture, 3);

    // The part is 40 x 20 from (10, 5) and lands at (3, 7), so it covers columns 3 to 42 and rows
    // 7 to 26. Everything else keeps the white that BitmapCreate gave it.
    const Rect part{10, 5, 40, 20};
    CopyBitmapToBitmap(picture, target, &part, 3, 7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 3 && x < 43 && y >= 7 && y < 27;
            // The test for inside has to come first: target row 0 would otherwise ask for picture
            // row -2.
            const bool want = inside && test::BitmapBlack(picture, x - 3 + 10, y - 7 + 5);
            ASSERT_EQ(test::BitmapBlack(target, x, y), want) << x << "," << y;
        }

    const u16 screen = GetScreenPort();
    const Rect whole{0, 0, 100, 37};
    CopyBitmapToPort(picture, screen, &whole, 1, 2);
    Bitmap* back = BitmapCreate(100, 37, 0, &error);
    const Rect onScreen{1, 2, 100, 37};
    CopyPortToBitmap(screen, back, &onScreen, 0, 0);
    // The padding is compared too. It is still zero in the new bitmap, so the copies must not
    // write past pixel 99 or row 36.
    EXPECT_EQ(std::memcmp(BitmapData(back), BitmapData(picture), BitmapDataSize(picture)), 0);

    // Every port record was given back: a port made afterwards lands where one made
    // before did.
    const u16 probe = BitmapPort(back, &error);
    // Only the port's number is kept. The record has to be freed here, or a later port could not
    // land in the same place.
    FreeBlock(GetWindowInfo(probe), &error);
    CopyBitmapToBitmap(picture, back, &whole, 0, 0);
    CopyBitmapToPort(picture, screen, &whole, 0, 0);
    CopyPortToBitmap(screen, back, &whole, 0, 0);
    EXPECT_EQ(BitmapPort(back, &error), probe);
}

}  // namespace
