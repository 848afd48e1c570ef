// The 1-bit conversion: two levels exactly, more diffused as the reference does,
// transparency as white, and a picture too large scaled to fit by area.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "src/image/bitmap.h"
#include "src/image/one_bit.h"
#include "tests/support/diffusion.h"

namespace {

struct Result {
    u16 width = 0, height = 0;
    u8 converted = 0;
    std::vector<bool> black;
};

// Runs a conversion over rows of levels (and alphas) and unpacks what it wrote,
// checking that nothing lands beyond the width.
Result Convert(const std::vector<int>& levels, const std::vector<int>& alphas, u32 width, u32 height,
               u8 method = kDitherAtkinson) {
    OneBitPicture p;
    EXPECT_TRUE(BeginOneBit(&p, width, height, method));
    std::vector<u8> row(width), alpha(width);
    for (u32 y = 0; y < height; ++y) {
        for (u32 x = 0; x < width; ++x) {
            row[x] = static_cast<u8>(levels[y * width + x]);
            if (!alphas.empty()) alpha[x] = static_cast<u8>(alphas[y * width + x]);
        }
        AddOneBitPixels(&p, 0, y, 1, width, row.data(), alphas.empty() ? nullptr : alpha.data());
    }
    Result r{p.width, p.height};
    const u16 rowBytes = RowBytesFor(r.width);
    std::vector<u8> rows(std::size_t{rowBytes} * r.height, 0);
    r.converted = FinishOneBit(&p, rows.data(), rowBytes);
    for (u32 y = 0; y < r.height; ++y) {
        for (u32 x = 0; x < rowBytes * 8u; ++x) {
            const bool set = (rows[y * rowBytes + ((x / 8) ^ 1)] >> (7 - x % 8)) & 1;
            if (x < r.width)
                r.black.push_back(set);
            else
                EXPECT_FALSE(set) << "bit " << x << " of row " << y << " lies beyond the width";
        }
    }
    return r;
}

std::vector<int> Random(std::size_t n, std::uint32_t seed, int low = 0, int high = 255) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(low, high);
    std::vector<int> v(n);
    for (int& x : v) x = level(random);
    return v;
}

TEST(OneBit, ShadesAreDiffusedAsTheReferenceDoes) {
    for (const auto& [method, kind] : {std::pair{kDitherAtkinson, test::Diffusion::kAtkinson},
                                       std::pair{kDitherFloydSteinberg, test::Diffusion::kFloydSteinberg}}) {
        for (u32 width : {1u, 2u, 3u, 7u, 17u, 64u, 101u}) {
            const u32 height = 9;
            const auto levels = Random(width * height, width * 31 + method);
            const Result r = Convert(levels, {}, width, height, method);
            EXPECT_EQ(r.converted, 1);
            EXPECT_EQ(r.black, test::Diffuse(levels, width, height, kind))
                << "method " << int{method} << " width " << width;
        }
    }
    // A smooth ramp diffuses differently by the two methods.
    std::vector<int> ramp(64 * 16);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int>(i % 64 * 4);
    EXPECT_NE(Convert(ramp, {}, 64, 16, kDitherAtkinson).black, Convert(ramp, {}, 64, 16, kDitherFloydSteinberg).black);
}

TEST(OneBit, TwoLevelsComeInExactlyTheDarkerBlack) {
    const struct { int dark, light; } pairs[] = {{0, 255}, {10, 20}, {200, 201}, {127, 128}};
    for (const auto& pair : pairs) {
        auto levels = Random(50 * 7, pair.dark, 0, 1);
        std::vector<bool> want;
        for (int& v : levels) {
            want.push_back(v == 0);
            v = v == 0 ? pair.dark : pair.light;
        }
        const Result r = Convert(levels, {}, 50, 7);
        EXPECT_EQ(r.black, want) << pair.dark << "/" << pair.light;
        EXPECT_EQ(r.converted, 0);
    }
    // One level alone: black when dark.
    EXPECT_EQ(Convert(std::vector<int>(12, 127), {}, 4, 3).black, std::vector<bool>(12, true));
    EXPECT_EQ(Convert(std::vector<int>(12, 128), {}, 4, 3).black, std::vector<bool>(12, false));
}

TEST(OneBit, ATransparentPixelIsWhiteAndMakesACopy) {
    // Black where opaque, nothing where transparent: two levels after the mix.
    const std::vector<int> levels(8, 0), alphas = {255, 0, 255, 0, 0, 0, 255, 255};
    const Result r = Convert(levels, alphas, 8, 1);
    EXPECT_EQ(r.black, (std::vector<bool>{true, false, true, false, false, false, true, true}));
    EXPECT_EQ(r.converted, 1) << "the file's transparency is not kept";
    // All opaque: the file's own picture.
    EXPECT_EQ(Convert(levels, std::vector<int>(8, 255), 8, 1).converted, 0);
    // Half transparent black over white is middle gray.
    EXPECT_EQ(MixWithWhite(0, 128), 127);
    EXPECT_EQ(MixWithWhite(0, 0), 255);
    EXPECT_EQ(MixWithWhite(40, 255), 40);
}

TEST(OneBit, APictureTooLargeIsScaledToFitKeepingItsProportions) {
    const struct {
        u32 width, height;
        u16 fitWidth, fitHeight;
    } cases[] = {
        {640, 816, 640, 816},      // fits: 65280 bytes
        {640, 817, 639, 816},      // 824 stored rows would not
        {1280, 1632, 640, 816},    // half
        {3000, 100, 3000, 100},    // wide, still fits
        {100000, 1, 32752, 1},     // as wide as a Bitmap's row may be
        {1, 100000, 1, 32752},     // too narrow to keep proportions
        {65535, 65535, 720, 720},  // square
    };
    for (const auto& c : cases) {
        u16 w = 0, h = 0;
        FitOneBitSize(c.width, c.height, &w, &h);
        EXPECT_EQ(w, c.fitWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.fitHeight) << c.width << " x " << c.height;
        EXPECT_LE(u32{RowBytesFor(w)} * StoredRowsFor(h), 65518u);
    }
    OneBitPicture p;
    EXPECT_FALSE(BeginOneBit(&p, 65535, 65535, kDitherAtkinson)) << "more pixels than a conversion takes";
    EXPECT_FALSE(BeginOneBit(&p, 0, 10, kDitherAtkinson));
}

TEST(OneBit, ScalingAveragesTheAreaEachPixelCovers) {
    // 1280 x 1634 halves to 640 x 817, which does not fit; 639 x 816 does, so each
    // result pixel covers a little more than two source columns, parts of them at
    // its edges. Source columns of random levels, the same down the picture: each
    // result pixel is the average of the columns under it, weighted by how much of
    // each it covers.
    const u32 width = 1280, height = 1634;
    const auto columns = Random(width, 99);
    std::vector<int> source(std::size_t{width} * height);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = columns[i % width];
    const Result r = Convert(source, {}, width, height);
    ASSERT_EQ(r.width, 639);
    ASSERT_EQ(r.height, 816);
    EXPECT_EQ(r.converted, 1);
    // In units of 1/639 of a source column: result column X spans [1280 X, 1280 (X + 1)).
    std::vector<int> row;
    for (u32 X = 0; X < r.width; ++X) {
        long long sum = 0;
        for (u32 x = X * 2; x < std::min(width, X * 2 + 4); ++x) {
            const long long from = std::max<long long>(x * 639ll, X * 1280ll);
            const long long to = std::min<long long>((x + 1) * 639ll, (X + 1) * 1280ll);
            if (to > from) sum += (to - from) * columns[x];
        }
        row.push_back(static_cast<int>((sum + 640) / 1280));
    }
    std::vector<int> averaged;
    for (u32 y = 0; y < r.height; ++y) averaged.insert(averaged.end(), row.begin(), row.end());
    EXPECT_EQ(r.black, test::Diffuse(averaged, r.width, r.height, test::Diffusion::kAtkinson));

    // A uniform picture stays uniform whatever the fit: one level, black when dark.
    for (const int level : {0, 90, 200}) {
        const Result u = Convert(std::vector<int>(1000 * 700, level), {}, 1000, 700);
        EXPECT_EQ(u.black, std::vector<bool>(std::size_t{u.width} * u.height, level < 128)) << level;
        EXPECT_EQ(u.converted, 1) << "scaled";
    }
}

// Pixels may come in any order, as the passes of an interlaced file give them.
TEST(OneBit, PixelsInPassesMakeTheSamePicture) {
    const u32 width = 13, height = 11;
    const auto levels = Random(width * height, 7);
    OneBitPicture p;
    ASSERT_TRUE(BeginOneBit(&p, width, height, kDitherAtkinson));
    std::vector<u8> row(width);
    for (u32 start = 0; start < 3; ++start) {
        for (u32 y = 0; y < height; ++y) {
            u32 n = 0;
            for (u32 x = start; x < width; x += 3) row[n++] = static_cast<u8>(levels[y * width + x]);
            AddOneBitPixels(&p, start, y, 3, n, row.data(), nullptr);
        }
    }
    std::vector<u8> rows(RowBytesFor(width) * height);
    FinishOneBit(&p, rows.data(), RowBytesFor(width));
    const auto want = test::Diffuse(levels, width, height, test::Diffusion::kAtkinson);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            EXPECT_EQ(((rows[y * RowBytesFor(width) + ((x / 8) ^ 1)] >> (7 - x % 8)) & 1) != 0, want[y * width + x]);
}

}  // namespace
