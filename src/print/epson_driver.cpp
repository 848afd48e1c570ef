// Epson 8-pin bit-image graphics, mode 4: 80 dots per inch across, and with a
// line spacing of 8/72 inch, 72 down; one band of 8 rows per line.
#include <cstdint>

#include "src/print/print.h"

namespace {

constexpr u8 kLineSpacing[] = {0x1B, 'A', 8};
constexpr u8 kLineFeed[] = {0x0A};

// The 8 x 8 dots of one byte position of a band, its first row in the top byte
// and the leftmost dot of a byte in its top bit, turned so that each byte is
// one column: the top byte the leftmost, the first row in each byte's top bit.
std::uint64_t ColumnsOf(std::uint64_t rows) {
    std::uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAull;
    rows ^= t ^ (t << 7);
    t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCull;
    rows ^= t ^ (t << 14);
    t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ull;
    return rows ^ t ^ (t << 28);
}

}  // namespace

u16 EpsonDriver(const u8* raster, u16 bytesPerRow, u16 rows) {
    u16 error = SendBytes(kLineSpacing, sizeof kLineSpacing);
    const u16 columns = static_cast<u16>(bytesPerRow * 8);
    const u8 bitImage[] = {0x1B, '*', 4, static_cast<u8>(columns & 0xFF), static_cast<u8>(columns >> 8)};
    for (u32 top = 0; top < rows && error == 0; top += 8) {
        error = SendBytes(bitImage, sizeof bitImage);
        // Rows below the picture's last print white.
        const u32 bandRows = rows - top < 8 ? rows - top : 8;
        for (u16 i = 0; i < bytesPerRow && error == 0; ++i) {
            std::uint64_t dots = 0;
            for (u32 r = 0; r < bandRows; ++r)
                dots |= static_cast<std::uint64_t>(raster[(top + r) * bytesPerRow + i]) << (56 - 8 * r);
            dots = ColumnsOf(dots);
            u8 column[8];
            for (int k = 0; k < 8; ++k) column[k] = static_cast<u8>(dots >> (56 - 8 * k));
            error = SendBytes(column, sizeof column);
        }
        if (error == 0) error = SendBytes(kLineFeed, 1);
    }
    return error;
}
