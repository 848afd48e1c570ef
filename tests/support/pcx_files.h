// PCX files built by hand for tests: a header with the fields that matter, then
// the given encoded bytes.
#pragma once

#include <cstdint>
#include <string>

namespace test {

struct PcxHeader {
    int width = 16;
    int height = 1;
    int bytesPerLine = 2;
    std::uint8_t paletteRed = 255;  // byte 16: 0 means 0 bits are black
    std::uint8_t version = 5;
    std::uint8_t bitsPerPixel = 1;
    std::uint8_t planes = 1;
    int xmin = 0;
    int ymin = 0;
};

std::string PcxFile(const PcxHeader& h, const std::string& encoded);

}  // namespace test
