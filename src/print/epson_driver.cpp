// Epson 8-pin bit-image graphics, mode 4: 80 dots per inch across, and with a
// line spacing of 8/72 inch, 72 down; one band of 8 rows per line.
#include "src/print/print.h"

namespace {

constexpr u8 kLineSpacing[] = {0x1B, 'A', 8};
constexpr u8 kLineFeed[] = {0x0A};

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
            for (u8 mask = 0x80; mask != 0 && error == 0; mask >>= 1) {
                u8 column = 0;
                for (u32 r = 0; r < bandRows; ++r)
                    if (raster[(top + r) * bytesPerRow + i] & mask) column |= static_cast<u8>(0x80 >> r);
                error = SendBytes(&column, 1);
            }
        }
        if (error == 0) error = SendBytes(kLineFeed, 1);
    }
    return error;
}
