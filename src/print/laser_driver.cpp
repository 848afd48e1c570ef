// HP LaserJet (PCL) raster graphics at 100 dots per inch.
#include <cstdio>

#include "src/print/print.h"

namespace {

// ESC "&l6E" top margin of 6 lines, ESC "&a10L" left margin at column 10, and the
// start of the resolution command ESC "*t".
constexpr u8 kSetUp[] = {0x1B, '&', 'l', '6', 'E', 0x1B, '&', 'a', '1', '0', 'L', 0x1B, '*', 't'};
constexpr u8 kResolution[] = {'1', '0', '0'};
// "R" ends the resolution command; ESC "*r1A" starts graphics where the head is.
constexpr u8 kStartRaster[] = {'R', 0x1B, '*', 'r', '1', 'A'};
constexpr u8 kEndRaster[] = {0x1B, '*', 'r', 'B'};

}  // namespace

u16 LaserDriver(const u8* raster, u16 bytesPerRow, u16 rows) {
    u16 error = SendBytes(kSetUp, sizeof kSetUp);
    if (error == 0) error = SendBytes(kResolution, sizeof kResolution);
    if (error == 0) error = SendBytes(kStartRaster, sizeof kStartRaster);
    // ESC "*b" count "W": the count in decimal, without leading zeros.
    char command[12];
    const int length = std::snprintf(command, sizeof command, "\x1B*b%uW", static_cast<unsigned>(bytesPerRow));
    for (u16 row = 0; row < rows && error == 0; ++row) {
        error = SendBytes(reinterpret_cast<const u8*>(command), static_cast<u16>(length));
        if (error == 0) error = SendBytes(raster + static_cast<u32>(row) * bytesPerRow, bytesPerRow);
    }
    if (error == 0) error = SendBytes(kEndRaster, sizeof kEndRaster);
    return error;
}
