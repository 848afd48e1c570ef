// Turning program Bitmaps ("BI" header, then rows of words; see the image code).
// Rows are always laid out as the screen shows them (along the width: the screen
// is never turned), so a turned Bitmap draws through a port like any other; its
// orientation byte records the turn the caller asked for.
#include <cstring>
#include <optional>

#include "host/dos/bytes.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/ops.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

constexpr std::uint16_t kBitmapMagic = 0x4942;
constexpr std::uint32_t kHeaderBytes = 16;
constexpr std::uint32_t kMaxDataBytes = 65518;

std::uint32_t DataBytes(int width, int height) {
    return static_cast<std::uint32_t>(gfx::BitmapView::RowBytesFor(width)) * static_cast<std::uint32_t>((height + 7) & ~7);
}

// The pixels of the Bitmap a program pointer names, when it is one: a live block
// holding an uncompressed "BI" header and all its rows.
std::optional<gfx::BitmapView> BitmapPixels(std::uint8_t* bitmap) {
    if (bitmap == nullptr || !dos::IsFarMemory(bitmap)) return std::nullopt;
    const dos::Segment segment = dos::SegmentOf(bitmap);
    dos::Arena& arena = dos::Current().Memory();
    if (segment == 0 || !arena.IsBlock(segment) || arena.BlockBytes(segment) < kHeaderBytes) return std::nullopt;
    const int width = dos::Peek16(bitmap, 4);
    const int height = dos::Peek16(bitmap, 6);
    if (dos::Peek16(bitmap, 0) != kBitmapMagic || dos::Peek16(bitmap, 2) != kHeaderBytes || bitmap[11] != 0 ||
        width == 0 || height == 0)
        return std::nullopt;
    const std::uint32_t data = DataBytes(width, height);
    if (dos::Peek16(bitmap, 8) < data || arena.BlockBytes(segment) < kHeaderBytes + data) return std::nullopt;
    return gfx::BitmapView{bitmap + kHeaderBytes, gfx::BitmapView::RowBytesFor(width), width, height};
}

bool Pixel(const gfx::BitmapView& v, int x, int y) {
    const std::uint8_t* w = v.bits + y * v.rowBytes + 2 * (x >> 4);
    return ((w[0] | (w[1] << 8)) >> (15 - (x & 15))) & 1;
}

void SetBlack(const gfx::BitmapView& v, int x, int y) {
    std::uint8_t* w = v.bits + y * v.rowBytes + 2 * (x >> 4);
    const unsigned bit = 0x8000u >> (x & 15);
    w[0] |= static_cast<std::uint8_t>(bit);
    w[1] |= static_cast<std::uint8_t>(bit >> 8);
}

// Orientation 0 is the screen's, and the only one it has: there is nothing to do.
void OrientBitmap(Platform&, std::uint8_t** bitmap, std::uint8_t orientation, std::uint16_t* error) {
    if (bitmap == nullptr || !BitmapPixels(*bitmap)) {
        *error = kErrInvalidHandle;
        return;
    }
    *error = orientation == 0 ? kOk : kErrInvalidFunction;
}

// Replaces the Bitmap by a new one turned a quarter turn clockwise: width and
// height exchanged, the orientation byte set to `orientation`. The old block is
// freed and *bitmap points to the new one; on failure nothing changes.
void RotateBitmap(Platform&, std::uint8_t** bitmap, std::uint8_t orientation, std::uint16_t* error) {
    const auto from = bitmap ? BitmapPixels(*bitmap) : std::nullopt;
    if (!from || orientation > 3) {
        *error = kErrInvalidHandle;
        return;
    }
    const int width = from->height;
    const int height = from->width;
    const std::uint32_t data = DataBytes(width, height);
    if (data > kMaxDataBytes) {
        *error = kErrInvalidData;
        return;
    }
    const dos::Segment block = dos::AllocMemory(kHeaderBytes + data + 1, error);
    if (block == 0) return;
    std::uint8_t* turned = dos::FarPointer(block);
    std::memcpy(turned, *bitmap, kHeaderBytes);
    dos::Poke16(turned, 4, static_cast<std::uint16_t>(width));
    dos::Poke16(turned, 6, static_cast<std::uint16_t>(height));
    dos::Poke16(turned, 8, static_cast<std::uint16_t>(data));
    turned[10] = orientation;
    std::memset(turned + kHeaderBytes, 0, data);
    const gfx::BitmapView to{turned + kHeaderBytes, gfx::BitmapView::RowBytesFor(width), width, height};
    // Clockwise: the source's left column becomes the top row, read bottom up.
    for (int y = 0; y < from->height; ++y)
        for (int x = 0; x < from->width; ++x)
            if (Pixel(*from, x, y)) SetBlack(to, from->height - 1 - y, x);
    std::uint16_t freed = 0;
    dos::FreeMemory(dos::SegmentOf(*bitmap), &freed);
    *bitmap = turned;
    *error = kOk;
}

}  // namespace

void RegisterBitmapTurnOps(OpTable& t) {
    t.Add(0xa5, OrientBitmap);
    t.Add(0xa8, RotateBitmap);
}

}  // namespace stylink
