// Off-screen bitmaps: the program's 1-bit pictures. A Bitmap is one block of far
// memory: a 16-byte header, then rows of 16-bit little-endian words (leftmost
// pixel in bit 15, 1 = black), then one spare byte.
//
// Header: 0 u16 magic "BI" (0x4942), 2 u16 header size 16, 4 u16 width, 6 u16
// height, 8 u16 data size in bytes, 10 u8 orientation (0..3), 11 u8 compression
// (0 here), 12 u8 1, 13..15 0. An even orientation stores rows along the width, an
// odd one along the height; the stored rows are rounded up to a multiple of 8, and
// the padding rows and bits are 0 in a new Bitmap.
//
// Bitmaps belong to whoever made them and are released with BitmapFree (or
// FreeBlock). A port built by BitmapPort points into its Bitmap and must be
// released first.
#pragma once

#include "abi/record_fields.h"
#include "src/platform/types.h"

using Bitmap = u8;

inline constexpr u16 kErrBitmapSize = 9012;

inline u16 BitmapWidth(const Bitmap* b) { return bitmap_header::kWidth.Get(b); }
inline u16 BitmapHeight(const Bitmap* b) { return bitmap_header::kHeight.Get(b); }
inline u16 BitmapDataSize(const Bitmap* b) { return bitmap_header::kDataSize.Get(b); }
inline u8 BitmapOrientation(const Bitmap* b) { return bitmap_header::kOrientation.Get(b); }
inline u8* BitmapData(Bitmap* b) { return b + kBitmapHeaderSize; }
inline const u8* BitmapData(const Bitmap* b) { return b + kBitmapHeaderSize; }

// Bytes of one stored row, and the number of stored rows, for a row of `length`
// pixels and `count` rows: whole words and multiples of 8, in the 16-bit
// arithmetic that turns absurd sizes into a size BitmapCreate refuses.
u16 RowBytesFor(u16 length);
u16 StoredRowsFor(u16 count);
u16 BitmapRowBytes(const Bitmap* b);
u16 BitmapStoredRows(const Bitmap* b);

// A white Bitmap, or null: 9012 when its data would be 0 or more than 65518
// bytes, the platform's code when far memory is short.
Bitmap* BitmapCreate(u16 width, u16 height, u8 orientation, u16* error);
// The caller's pointer is not cleared.
void BitmapFree(Bitmap* b, u16* error);
// A copy of header, data and spare byte, or null.
Bitmap* BitmapClone(const Bitmap* b, u16* error);

// A port record (64 bytes of far memory) over the Bitmap's pixels; its handle,
// meaningful only when the error code is 0. Release it with
// FreeBlock(GetWindowInfo(port)).
u16 BitmapPort(Bitmap* b, u16* error);

// Copies through CopyBits; they report nothing. Their ports take far memory when
// it has room and otherwise records set aside at the first copy, so a copy is not
// lost when far memory runs out.
void CopyPortToBitmap(u16 port, Bitmap* b, const Rect* source, i16 x, i16 y);
void CopyBitmapToPort(Bitmap* b, u16 port, const Rect* source, i16 x, i16 y);
void CopyBitmapToBitmap(Bitmap* from, Bitmap* to, const Rect* source, i16 x, i16 y);
