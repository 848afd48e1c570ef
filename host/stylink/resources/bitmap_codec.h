// "BI" bitmap resources: the 16-byte bitmap header (abi/record_fields.h; header
// size 16, width, height, length of the pixel data, orientation 0, compression 1,
// 1, 3 zero bytes) followed by the compressed pixels.
//
// The pixels, once expanded, are laid out as in far memory: rows of 16-bit
// little-endian words, leftmost pixel in bit 15, 1 = black, 2 * ceil(width / 16)
// bytes a row. The compression is PackBits over that byte stream, rows running
// on into each other: a control byte n of 0..127 is followed by n + 1 literal
// bytes; n of 129..255 by one byte that stands 257 - n times (2 to 128); 128
// never occurs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/result.h"

namespace resfile {

// The compression byte of a resource's header: its rows are packed as below.
inline constexpr std::uint8_t kPackedRows = 1;

struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels;  // height rows of RowBytes(width)

    static std::size_t RowBytes(std::uint16_t width) { return 2 * ((std::size_t{width} + 15) / 16); }
    bool Black(int x, int y) const;
    void SetBlack(int x, int y);  // outside the picture: nothing happens
};

Picture BlankPicture(std::uint16_t width, std::uint16_t height);

// The bitmap resource of `picture`. Fails when the compressed pixels would not
// fit the 16-bit length field.
Result<std::vector<std::uint8_t>> EncodeBitmap(const Picture& picture);

// The picture of a bitmap resource. Fails (kErrInvalidData) on a wrong header, a
// length that disagrees with the resource, a size its data could never fill (checked
// before the picture is allocated), and compressed data that is cut short, holds a
// 128 or expands to more or fewer bytes than the picture has.
Result<Picture> DecodeBitmap(std::span<const std::uint8_t> resource);

}  // namespace resfile
