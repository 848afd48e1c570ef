/*
 * Copies one row per call between file byte order and a Bitmap's word order, swapping each byte
 * pair.
 */
#include "src/image/packed_rows.h"

namespace {

// The bits of the last byte of a packed row that lie inside the width.
u8 LastByteMask(u32 width) { return static_cast<u8>(0xFF00 >> ((width - 1) % 8 + 1)); }

}  // namespace

u16 StoredRowLength(const Bitmap* b) { return BitmapOrientation(b) & 1 ? BitmapHeight(b) : BitmapWidth(b); }
u16 StoredRowCount(const Bitmap* b) { return BitmapOrientation(b) & 1 ? BitmapWidth(b) : BitmapHeight(b); }

void UnpackRow(const u8* packed, u32 width, bool invert, u8* row) {
    const u32 bytes = (width + 7) / 8;
    const u8 flip = invert ? 0xFF : 0x00;
    // An odd count ends one byte further: 3 bytes fill row[3] and leave row[2] untouched.
    for (u32 k = 0; k < bytes; ++k) row[k ^ 1] = packed[k] ^ flip;
    row[(bytes - 1) ^ 1] &= LastByteMask(width);
}

void PackRow(const u8* row, u32 width, bool invert, u8* packed) {
    const u32 bytes = (width + 7) / 8;
    const u8 flip = invert ? 0xFF : 0x00;
    for (u32 k = 0; k < bytes; ++k) packed[k] = row[k ^ 1] ^ flip;
    // Masked last because the flip can set padding bits; width 10 keeps the top 2. Width must be
    // at least 1.
    packed[bytes - 1] &= LastByteMask(width);
}
