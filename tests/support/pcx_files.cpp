/*
 * Assembles a PCX file in memory: a 128-byte header, zero wherever no field is set, with the
 * caller's encoded bytes appended unchanged.
 */
#include "tests/support/pcx_files.h"

namespace test {

std::string PcxFile(const PcxHeader& h, const std::string& encoded) {
    std::string f(128, '\0');
    const auto put16 = [&f](int at, int v) {
        f[at] = static_cast<char>(v & 0xFF);
        f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    f[0] = 10;
    f[1] = static_cast<char>(h.version);
    f[2] = 1;
    f[3] = static_cast<char>(h.bitsPerPixel);
    put16(4, h.xmin);
    put16(6, h.ymin);
    // The header holds the last column and row, not the size: xmin 0 and width 16 give 15.
    put16(8, h.xmin + h.width - 1);
    put16(10, h.ymin + h.height - 1);
    f[16] = static_cast<char>(h.paletteRed);
    f[65] = static_cast<char>(h.planes);
    put16(66, h.bytesPerLine);
    return f + encoded;
}

}  // namespace test
