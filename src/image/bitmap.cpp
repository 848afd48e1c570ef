// Creating, cloning and freeing Bitmaps.
#include <cstring>

#include "src/image/bitmap.h"
#include "src/platform/memory.h"

// Rounds up to whole 16-bit words: 16 pixels give 31 >> 3 = 3, made even as 2, and 17 give 4. From
// 32753 the sum turns negative as i16 and the result is 61440 or more, too much even for 8 rows;
// from 65521 it wraps to 0.
u16 RowBytesFor(u16 length) {
    const i16 wordsTimesTwo = static_cast<i16>(static_cast<i16>(length + 15) >> 3);
    return static_cast<u16>(wordsTimesTwo & 0xFFFE);
}

// 9 rows become 16; counts above 65528 wrap to 0.
u16 StoredRowsFor(u16 count) { return static_cast<u16>((count + 7) & 0xFFF8); }

u16 BitmapRowBytes(const Bitmap* b) { return RowBytesFor(BitmapOrientation(b) & 1 ? BitmapHeight(b) : BitmapWidth(b)); }

u16 BitmapStoredRows(const Bitmap* b) {
    const u16 rowBytes = BitmapRowBytes(b);
    // Taken from the stored data size, so padding rows count too.
    return rowBytes == 0 ? 0 : static_cast<u16>(BitmapDataSize(b) / rowBytes);
}

Bitmap* BitmapCreate(u16 width, u16 height, u8 orientation, u16* error) {
    const bool alongHeight = (orientation & 1) != 0;
    // The product is 32-bit so that it cannot wrap before the limit is checked. A 100 by 50
    // picture takes 14 * 56 = 784 bytes with an even orientation, 8 * 104 = 832 with an odd one.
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
    kMagic.Set(b, kBitmapMagic);
    kHeaderSize.Set(b, kBitmapHeaderSize);
    kWidth.Set(b, width);
    kHeight.Set(b, height);
    kDataSize.Set(b, static_cast<u16>(dataSize));
    kOrientation.Set(b, orientation);
    kCompression.Set(b, 0);
    kOne.Set(b, 1);
    // The rest of the header and the data are cleared; the spare byte after the
    // data is left as allocated.
    std::memset(b + kOne.kEnd, 0, kBitmapHeaderSize - kOne.kEnd + dataSize);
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
    // The header is copied along with the pixels, so no field needs setting again.
    std::memcpy(block, b, bytes);
    return static_cast<Bitmap*>(block);
}
