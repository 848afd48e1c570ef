/*
 * Turns a picture in memory into a bitmap resource and back. Encoding packs the whole pixel array
 * as one byte stream and puts a header in front; decoding checks that header, allocates a blank
 * picture of the stated size and expands the stream into it. The decoder tests each count against
 * both the input left and the room left, and the stream must fill the picture exactly. Reading and
 * setting a pixel share one byte-and-mask mapping, so they agree on the word order.
 */
#include "host/stylink/resources/bitmap_codec.h"

#include <algorithm>
#include <string>

#include "abi/record_fields.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

constexpr std::size_t kMaxRun = 128;

Error Bad(std::string why) { return Error{stylink::kErrInvalidData, "bitmap: " + std::move(why)}; }

// The byte of pixel x within its row: words are little-endian, so the left half
// of a word (bits 15..8) is its second byte.
std::size_t ByteOf(int x) { return static_cast<std::size_t>((x / 16) * 2 + ((x % 16) < 8 ? 1 : 0)); }
// The highest bit is the leftmost pixel of its byte. Pixel 0 is mask 0x80 in byte 1 of the row,
// pixel 9 is mask 0x40 in byte 0.
std::uint8_t MaskOf(int x) { return static_cast<std::uint8_t>(0x80 >> (x % 8)); }

// {7, 7, 7, 1, 2, 2} becomes 254 7, 0 1, 255 2: a run of three, one literal, a run of two. Empty
// input gives empty output.
std::vector<std::uint8_t> PackBits(std::span<const std::uint8_t> in) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t run = 1;
        while (i + run < in.size() && run < kMaxRun && in[i + run] == in[i]) ++run;
        if (run >= 2) {
            // Runs of 2 to 128 map to 255 down to 129, so control byte 128 cannot come out.
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(in[i]);
            i += run;
            continue;
        }
        // Literals up to the next run of two or more.
        std::size_t literal = 1;
        // Stops before a byte that equals its successor, leaving the pair to the run branch above.
        // The last byte of the input has no successor and is taken as a literal.
        while (i + literal < in.size() && literal < kMaxRun &&
               !(i + literal + 1 < in.size() && in[i + literal] == in[i + literal + 1]))
            ++literal;
        out.push_back(static_cast<std::uint8_t>(literal - 1));
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                   in.begin() + static_cast<std::ptrdiff_t>(i + literal));
        i += literal;
    }
    return out;
}

}  // namespace

bool Picture::Black(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return (pixels[static_cast<std::size_t>(y) * RowBytes(width) + ByteOf(x)] & MaskOf(x)) != 0;
}

void Picture::SetBlack(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * RowBytes(width) + ByteOf(x)] |= MaskOf(x);
}

Picture BlankPicture(std::uint16_t width, std::uint16_t height) {
    return Picture{width, height, std::vector<std::uint8_t>(Picture::RowBytes(width) * height, 0)};
}

Result<std::vector<std::uint8_t>> EncodeBitmap(const Picture& picture) {
    const std::vector<std::uint8_t> packed = PackBits(picture.pixels);
    // Tested before the length is narrowed to the 16-bit header field; 0xFFFF itself still fits.
    if (packed.size() > 0xFFFF) return Bad("compressed pixels larger than 64 KiB");
    namespace bh = bitmap_header;
    // Zero-filled, so header bytes that no field below sets stay zero.
    std::vector<std::uint8_t> out(bh::kBytes, 0);
    bh::kMagic.Set(out.data(), kBitmapMagic);
    bh::kHeaderSize.Set(out.data(), kBitmapHeaderSize);
    bh::kWidth.Set(out.data(), picture.width);
    bh::kHeight.Set(out.data(), picture.height);
    bh::kDataSize.Set(out.data(), static_cast<std::uint16_t>(packed.size()));
    bh::kOrientation.Set(out.data(), 0);
    bh::kCompression.Set(out.data(), kPackedRows);
    bh::kOne.Set(out.data(), 1);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

Result<Picture> DecodeBitmap(std::span<const std::uint8_t> resource) {
    namespace bh = bitmap_header;
    const std::uint8_t* header = resource.data();
    // The size test comes first, since the field reads need a whole header behind the pointer.
    if (resource.size() < bh::kBytes || bh::kMagic.Get(header) != kBitmapMagic ||
        bh::kHeaderSize.Get(header) != kBitmapHeaderSize)
        return Bad("no \"BI\" header");
    if (bh::kCompression.Get(header) != kPackedRows) return Bad("not compressed as this platform compresses");
    const std::size_t length = bh::kDataSize.Get(header);
    if (length != resource.size() - bh::kBytes) return Bad("pixel length disagrees with the resource");

    const std::uint16_t width = bh::kWidth.Get(header), height = bh::kHeight.Get(header);
    // A two-byte run is the most any pair of bytes can stand for, so a header that
    // promises more pixels than that is refused before its picture is allocated.
    if (Picture::RowBytes(width) * height > length / 2 * kMaxRun) return Bad("too few bytes for the picture");
    Picture picture = BlankPicture(width, height);
    const auto in = resource.subspan(bh::kBytes);
    std::size_t i = 0;
    std::size_t o = 0;
    while (i < in.size()) {
        const std::uint8_t n = in[i++];
        if (n == 128) return Bad("control byte 128");
        const bool run = n > 128;
        const std::size_t count = run ? 257u - n : n + 1u;
        // Tested before either branch writes, so a count that is too large never reaches the pixel
        // array.
        if (o + count > picture.pixels.size()) return Bad("expands past the picture");
        if (run) {
            if (i >= in.size()) return Bad("cut short");
            std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(o), count, in[i++]);
        } else {
            if (count > in.size() - i) return Bad("cut short");
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(i), count,
                        picture.pixels.begin() + static_cast<std::ptrdiff_t>(o));
            i += count;
        }
        o += count;
    }
    if (o != picture.pixels.size()) return Bad("fewer pixels than the picture has");
    return picture;
}

}  // namespace resfile
