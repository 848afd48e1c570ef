// Creating, cloning and freeing Bitmaps.
#include <cstring>

#include "src/image/bitmap.h"
#include "src/platform/memory.h"

u16 RowBytesFor(u16 length) {
    const i16 wordsTimesTwo = static_cast<i16>(static_cast<i16>(length + 15) >> 3);
    return static_cast<u16>(wordsTimesTwo & 0xFFFE);
}

u16 StoredRowsFor(u16 count) { return static_cast<u16>((count + 7) & 0xFFF8); }

u16 BitmapRowBytes(const Bitmap* b) { return RowBytesFor(BitmapOrientation(b) & 1 ? BitmapHeight(b) : BitmapWidth(b)); }

u16 BitmapStoredRows(const Bitmap* b) {
    const u16 rowBytes = BitmapRowBytes(b);
    return rowBytes == 0 ? 0 : static_cast<u16>(BitmapDataSize(b) / rowBytes);
}

Bitmap* BitmapCreate(u16 width, u16 height, u8 orientation, u16* error) {
    const bool alongHeight = (orientation & 1) != 0;
    const u32 dataSize = u32{RowBytesFor(alongHeight ? height : width)} * StoredRowsFor(alongHeight ? width : height);
    if (dataSize == 0 || dataSize > kMaxBitmapData) {
        *error = kErrBitmapSize;
        return nullptr;
    }
    void* block = nullptr;
    AllocMemory(dataSize + kBitmapHeaderSize + 1, &block, error);
    if (*error != 0 || block == nullptr) return nullptr;
    auto* b = static_cast<Bitmap*>(block);
    using namespace bitmap_header;
    dos::Poke16(b, kMagic, kBitmapMagic);
    dos::Poke16(b, kHeaderSize, kBitmapHeaderSize);
    dos::Poke16(b, kWidth, width);
    dos::Poke16(b, kHeight, height);
    dos::Poke16(b, kDataSize, static_cast<u16>(dataSize));
    b[kOrientation] = orientation;
    b[kCompression] = 0;
    b[kOne] = 1;
    // The rest of the header and the data are cleared; the spare byte after the
    // data is left as allocated.
    std::memset(b + kOne + 1, 0, dataSize + 3);
    return b;
}

void BitmapFree(Bitmap* b, u16* error) {
    void* local = b;
    FreeMemory(&local, error);
}

Bitmap* BitmapClone(const Bitmap* b, u16* error) {
    const u32 bytes = u32{BitmapDataSize(b)} + kBitmapHeaderSize + 1;
    void* block = nullptr;
    AllocMemory(bytes, &block, error);
    if (*error != 0 || block == nullptr) return nullptr;
    std::memcpy(block, b, bytes);
    return static_cast<Bitmap*>(block);
}
