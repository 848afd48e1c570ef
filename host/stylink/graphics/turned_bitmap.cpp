#include "host/stylink/graphics/turned_bitmap.h"

#include "abi/bytes.h"
#include "abi/record_fields.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"

namespace stylink::gfx {

namespace {

bool RowBlack(const std::uint8_t* row, int x) {
    const std::uint8_t* w = row + 2 * (x >> 4);
    return ((w[0] | (w[1] << 8)) >> (15 - (x & 15))) & 1;
}

bool ViewBlack(const BitmapView& v, int x, int y) { return RowBlack(v.bits + y * v.rowBytes, x); }

void SetViewBlack(const BitmapView& v, int x, int y, bool black) {
    std::uint8_t* w = v.bits + y * v.rowBytes + 2 * (x >> 4);
    const unsigned bit = 0x8000u >> (x & 15);
    const unsigned word = black ? ((w[0] | (w[1] << 8)) | bit) : ((w[0] | (w[1] << 8)) & ~bit);
    w[0] = static_cast<std::uint8_t>(word);
    w[1] = static_cast<std::uint8_t>(word >> 8);
}

BitmapView StoredView(std::uint8_t* data, const TurnedLayout& l) {
    return {data, l.RowBytes(), l.RowLength(), l.Rows()};
}

}  // namespace

std::uint32_t TurnedLayout::DataBytes() const {
    return static_cast<std::uint32_t>(RowBytes()) * static_cast<std::uint32_t>((Rows() + 7) & ~7);
}

Point TurnedLayout::StoredAt(int x, int y) const {
    switch (orientation & 3) {
        case 1: return {y, width - 1 - x};
        case 2: return {width - 1 - x, height - 1 - y};
        case 3: return {height - 1 - y, x};
        default: return {x, y};
    }
}

bool StoredBlack(const std::uint8_t* data, const TurnedLayout& layout, int x, int y) {
    const Point at = layout.StoredAt(x, y);
    return RowBlack(data + at.y * layout.RowBytes(), at.x);
}

void SetStoredBlack(std::uint8_t* data, const TurnedLayout& layout, int x, int y, bool black) {
    const Point at = layout.StoredAt(x, y);
    SetViewBlack(StoredView(data, layout), at.x, at.y, black);
}

std::optional<TurnedLayout> BitmapHeaderLayout(const std::uint8_t* header, std::uint32_t blockBytes) {
    using namespace bitmap_header;
    if (blockBytes < kBitmapHeaderSize) return std::nullopt;
    const TurnedLayout layout{dos::Peek16(header, kWidth), dos::Peek16(header, kHeight), header[kOrientation]};
    if (dos::Peek16(header, kMagic) != kBitmapMagic || dos::Peek16(header, kHeaderSize) != kBitmapHeaderSize ||
        header[kCompression] != 0 || layout.width == 0 || layout.height == 0 || layout.orientation > 3)
        return std::nullopt;
    const std::uint32_t data = layout.DataBytes();
    if (dos::Peek16(header, kDataSize) < data || blockBytes < kBitmapHeaderSize + data) return std::nullopt;
    return layout;
}

std::optional<PortBitmap> BitmapBehindPort(std::uint16_t pixelSegment, int width, int height) {
    if (pixelSegment == 0) return std::nullopt;
    const dos::Segment block = static_cast<dos::Segment>(pixelSegment - 1);
    dos::Arena& arena = dos::Current().Memory();
    if (!arena.IsBlock(block)) return std::nullopt;
    std::uint8_t* header = arena.At(block);
    const auto layout = BitmapHeaderLayout(header, arena.BlockBytes(block));
    if (!layout || layout->width != width || layout->height != height) return std::nullopt;
    return PortBitmap{header + kBitmapHeaderSize, *layout};
}

UprightCopy::UprightCopy(const PortBitmap& bitmap)
    : bitmap_(bitmap),
      rowBytes_(BitmapView::RowBytesFor(bitmap.layout.width)),
      pixels_(static_cast<std::size_t>(rowBytes_) * bitmap.layout.height, 0) {
    const BitmapView v = View();
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            if (StoredBlack(bitmap_.data, bitmap_.layout, x, y)) SetViewBlack(v, x, y, true);
}

UprightCopy::~UprightCopy() {
    if (!drawn_) return;
    const BitmapView v = View();
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) SetStoredBlack(bitmap_.data, bitmap_.layout, x, y, ViewBlack(v, x, y));
}

}  // namespace stylink::gfx
