// Pixels of program Bitmaps (orientation 0) for tests, and pictures to fill them.
#pragma once

#include <cstdint>
#include <random>

#include "src/image/bitmap.h"

namespace test {

inline bool BitmapBlack(const Bitmap* b, int x, int y) {
    const u8* row = BitmapData(b) + static_cast<std::size_t>(y) * BitmapRowBytes(b);
    return (row[(x / 8) ^ 1] >> (7 - x % 8)) & 1;
}

inline void SetBitmapBlack(Bitmap* b, int x, int y, bool black) {
    u8* byte = BitmapData(b) + static_cast<std::size_t>(y) * BitmapRowBytes(b) + ((x / 8) ^ 1);
    const u8 bit = static_cast<u8>(0x80 >> (x % 8));
    *byte = black ? (*byte | bit) : (*byte & ~bit);
}

// Random black pixels inside the picture; the padding stays white.
inline void FillRandom(Bitmap* b, std::uint32_t seed) {
    std::mt19937 random(seed);
    const bool alongHeight = BitmapOrientation(b) & 1;
    const int length = alongHeight ? BitmapHeight(b) : BitmapWidth(b);
    const int count = alongHeight ? BitmapWidth(b) : BitmapHeight(b);
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < length; ++x) SetBitmapBlack(b, x, y, random() & 1);
}

}  // namespace test
