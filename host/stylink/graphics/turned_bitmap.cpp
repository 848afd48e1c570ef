#include "host/stylink/graphics/turned_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "abi/bytes.h"
#include "abi/record_fields.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"

namespace stylink::gfx {

namespace {

// Byte k of a row holds its pixels 8k..8k+7, the leftmost in bit 7; words are
// little-endian, so the byte sits at k XOR 1.
std::uint8_t* ByteAt(const BitmapView& v, int row, int k) { return v.bits + row * v.rowBytes + (k ^ 1); }

// An 8 x 8 block of pixels: row i in byte 7 - i (the top row in the high byte),
// column j in bit 7 - j of its byte. Exchanges rows and columns.
std::uint64_t Transpose8(std::uint64_t m) {
    std::uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
    m ^= t ^ (t << 7);
    t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
    m ^= t ^ (t << 14);
    t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
    return m ^ t ^ (t << 28);
}

// to(x, y) = from(y, x), with from's rows taken bottom up for `fromBottomUp` and
// to's rows written bottom up for `toBottomUp`: the two quarter turns.
void Transpose(const BitmapView& from, const BitmapView& to, bool fromBottomUp, bool toBottomUp) {
    const int columnBytes = (from.width + 7) / 8;
    for (int top = 0; top < from.height; top += 8) {
        const int rows = std::min(8, from.height - top);
        for (int k = 0; k < columnBytes; ++k) {
            std::uint64_t block = 0;
            for (int i = 0; i < rows; ++i) {
                const int row = fromBottomUp ? from.height - 1 - top - i : top + i;
                block |= std::uint64_t{*ByteAt(from, row, k)} << (56 - 8 * i);
            }
            block = Transpose8(block);
            const int columns = std::min(8, from.width - 8 * k);
            for (int j = 0; j < columns; ++j) {
                const int row = toBottomUp ? to.height - 1 - 8 * k - j : 8 * k + j;
                *ByteAt(to, row, top / 8) = static_cast<std::uint8_t>(block >> (56 - 8 * j));
            }
        }
    }
}

// to(x, y) = from(width - 1 - x, height - 1 - y): each row reversed, bottom up.
void HalfTurn(const BitmapView& from, const BitmapView& to) {
    static const std::array<std::uint8_t, 256> kReversed = [] {
        std::array<std::uint8_t, 256> r{};
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                if (b & (1 << i)) r[b] |= static_cast<std::uint8_t>(0x80 >> i);
        return r;
    }();
    const int bytes = (from.width + 7) / 8;
    const int shift = 8 * bytes - from.width;  // the reversed row starts with the unused bits
    std::vector<std::uint8_t> reversed(static_cast<std::size_t>(bytes) + 1, 0);
    for (int y = 0; y < from.height; ++y) {
        for (int k = 0; k < bytes; ++k) reversed[bytes - 1 - k] = kReversed[*ByteAt(from, y, k)];
        for (int k = 0; k < bytes; ++k)
            *ByteAt(to, from.height - 1 - y, k) =
                static_cast<std::uint8_t>((reversed[k] << shift) | (reversed[k + 1] >> (8 - shift)));
    }
}

}  // namespace

std::uint32_t TurnedLayout::DataBytes() const {
    return static_cast<std::uint32_t>(RowBytes()) * static_cast<std::uint32_t>((Rows() + 7) & ~7);
}

void TurnBits(const BitmapView& from, const BitmapView& to, int quarterTurns) {
    switch (quarterTurns & 3) {
        case 0:
            for (int y = 0; y < from.height; ++y)
                std::memcpy(to.bits + y * to.rowBytes, from.bits + y * from.rowBytes,
                            static_cast<std::size_t>((from.width + 7) / 8 + 1) & ~1u);
            break;
        // Counter-clockwise: the top row of `to` is from's right column, read downwards.
        case 1: Transpose(from, to, false, true); break;
        case 2: HalfTurn(from, to); break;
        // Clockwise: the top row of `to` is from's left column, read upwards.
        case 3: Transpose(from, to, true, false); break;
    }
}

std::optional<TurnedLayout> BitmapHeaderLayout(const std::uint8_t* header, std::uint32_t blockBytes) {
    using namespace bitmap_header;
    if (blockBytes < kBitmapHeaderSize) return std::nullopt;
    const TurnedLayout layout{kWidth.Get(header), kHeight.Get(header), kOrientation.Get(header)};
    if (kMagic.Get(header) != kBitmapMagic || kHeaderSize.Get(header) != kBitmapHeaderSize ||
        kCompression.Get(header) != 0 || layout.width == 0 || layout.height == 0 || layout.orientation > 3)
        return std::nullopt;
    const std::uint32_t data = layout.DataBytes();
    if (kDataSize.Get(header) < data || blockBytes < kBitmapHeaderSize + data) return std::nullopt;
    return layout;
}

std::optional<PortBitmap> BitmapBehindPort(std::uint16_t pixelSegment, int width, int height) {
    if (pixelSegment == 0) return std::nullopt;
    // The header takes the paragraph before the pixels; segment 0 is turned away first because it
    // would wrap to 0xFFFF.
    const dos::Segment block = static_cast<dos::Segment>(pixelSegment - 1);
    dos::Arena& arena = dos::Current().Memory();
    if (!arena.IsBlock(block)) return std::nullopt;
    std::uint8_t* header = arena.At(block);
    const auto layout = BitmapHeaderLayout(header, arena.BlockBytes(block));
    if (!layout || layout->width != width || layout->height != height) return std::nullopt;
    return PortBitmap{header + kBitmapHeaderSize, *layout};
}

// The stored rows are the picture turned `orientation` quarter turns
// counter-clockwise, so turning them as many clockwise sets the picture upright.
UprightCopy::UprightCopy(const PortBitmap& bitmap)
    : bitmap_(bitmap),
      rowBytes_(BitmapView::RowBytesFor(bitmap.layout.width)),
      pixels_(static_cast<std::size_t>(rowBytes_) * bitmap.layout.height, 0),
      stored_(bitmap.data, bitmap.data + bitmap.layout.DataBytes()) {
    TurnBits(bitmap_.Stored(), View(), -bitmap_.layout.orientation);
}

bool UprightCopy::Shows(const PortBitmap& bitmap) const {
    return bitmap.data == bitmap_.data && bitmap.layout == bitmap_.layout &&
           std::memcmp(bitmap.data, stored_.data(), stored_.size()) == 0;
}

void UprightCopy::WriteBack() {
    TurnBits(View(), bitmap_.Stored(), bitmap_.layout.orientation);
    std::memcpy(stored_.data(), bitmap_.data, stored_.size());
}

std::shared_ptr<UprightCopy> UprightCopies::For(const PortBitmap& bitmap) {
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const auto& c) { return c->Shows(bitmap); });
    std::shared_ptr<UprightCopy> copy = kept != kept_.end() ? *kept : std::make_shared<UprightCopy>(bitmap);
    if (kept != kept_.end()) kept_.erase(kept);
    kept_.insert(kept_.begin(), copy);
    if (kept_.size() > kKept) kept_.pop_back();
    return copy;
}

}  // namespace stylink::gfx
