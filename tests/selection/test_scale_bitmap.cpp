// Scaling a selection's pixels: fixed point with 6 fractional bits, every row from
// its own row start, the columns and rows the rounded-down steps do not reach
// left white.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "src/selection/transform.h"
#include "tests/support/bitmaps.h"
#include "tests/support/machine.h"

namespace {

Bitmap* Random(int width, int height, std::uint32_t seed, u8 orientation = 0) {
    u16 error = 0;
    Bitmap* b = BitmapCreate(static_cast<u16>(width), static_cast<u16>(height), orientation, &error);
    test::FillRandom(b, seed);
    return b;
}

TEST(ScaleBitmap, EachDestinationPixelTakesTheSourcePixelItsColumnAndRowComeFrom) {
    test::TestMachine m;
    // column(x): the source column that destination column x repeats, or -1 for a
    // white one; the rows scale alike.
    const struct {
        // The steps noted beside the cases are 64 * width / fromWidth rounded down. For 600 to 100
        // that is 10 instead of 10.67, so 600 source columns advance only 6000 / 64 = 93.75
        // destination columns, and columns 94 to 99 stay white. The last one filled, 93, takes
        // source column (5952 + 41) / 10 - 1 = 598.
        int fromWidth, fromHeight, width, height;
        int (*column)(int);
        int (*row)(int);
    } cases[] = {
        {37, 9, 37, 9, [](int x) { return x; }, [](int y) { return y; }},           // step 64
        {37, 9, 74, 18, [](int x) { return x / 2; }, [](int y) { return y / 2; }},  // step 128
        {38, 10, 19, 5, [](int x) { return 2 * x; }, [](int y) { return 2 * y; }},  // step 32
        // Step 10: column x is source pixel ceil((64x + 32) / 10) - 1.
        {600, 3, 100, 3, [](int x) { return x < 94 ? (64 * x + 32 + 9) / 10 - 1 : -1; }, [](int y) { return y; }},
    };
    for (const auto& c : cases) {
        Bitmap* from = Random(c.fromWidth, c.fromHeight, 7);
        // Starts nonzero so that the check for 0 proves ScaleBitmap clears it on success.
        u16 error = 1;
        Bitmap* to = ScaleBitmap(from, static_cast<u16>(c.width), static_cast<u16>(c.height), &error);
        ASSERT_EQ(error, 0);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(BitmapWidth(to), c.width);
        EXPECT_EQ(BitmapHeight(to), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int sx = c.column(x), sy = c.row(y);
                // The signs are tested first, so the -1 that stands for a white column or row is
                // not used as a source coordinate.
                const bool want = sx >= 0 && sy >= 0 && test::BitmapBlack(from, sx, sy);
                ASSERT_EQ(test::BitmapBlack(to, x, y), want)
                    << c.fromWidth << "->" << c.width << " at " << x << "," << y;
            }
        if (c.width == c.fromWidth && c.height == c.fromHeight) {
            // 37 pixels do not fill whole bytes, so comparing the raw data also covers the unused
            // bits at the end of each row, which the pixel loop does not look at.
            EXPECT_EQ(std::memcmp(BitmapData(to), BitmapData(from), BitmapDataSize(from)), 0) << "identical";
        }
    }
}

TEST(ScaleBitmap, SixHundredToOneHundredFillsNinetyFourColumnsOfEveryRow) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* from = BitmapCreate(600, 5, 0, &error);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 600; ++x) test::SetBitmapBlack(from, x, y, true);
    // Every source pixel is black, so a white pixel in the result can only be one that the scaling
    // did not reach.
    Bitmap* to = ScaleBitmap(from, 100, 5, &error);
    ASSERT_NE(to, nullptr);
    for (int y = 0; y < 5; ++y) {
        int black = 0;
        // Counting runs on past the width of 100 into the row's padding, so black spilled there
        // would raise the count above 94 too.
        for (int x = 0; x < 112; ++x) black += test::BitmapBlack(to, x, y);
        EXPECT_EQ(black, 94) << "row " << y << " starts at its own row start";
        EXPECT_FALSE(test::BitmapBlack(to, 94, y));
    }
}

TEST(ScaleBitmap, ATurnedBitmapKeepsItsOrientationAndAZeroOrHugeSizeFails) {
    test::TestMachine m;
    Bitmap* from = Random(20, 30, 3, 1);
    u16 error = 0;
    Bitmap* to = ScaleBitmap(from, 40, 60, &error);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(BitmapOrientation(to), 1);
    // With orientation 1 a stored row holds one column of the picture: 60 pixels need 7.5 bytes,
    // which makes 8. Rows along the width of 40 would need only 5 bytes of pixels.
    EXPECT_EQ(BitmapRowBytes(to), 8) << "rows along the height";
    for (const auto& size : {std::pair{0, 10}, std::pair{10, 0}, std::pair{1024, 4}}) {
        // Cleared for each size, so the error checked below comes from this call and not from the
        // one before.
        error = 0;
        EXPECT_EQ(ScaleBitmap(from, static_cast<u16>(size.first), static_cast<u16>(size.second), &error), nullptr);
        EXPECT_EQ(error, kErrBitmapSize);
    }
}

}  // namespace
