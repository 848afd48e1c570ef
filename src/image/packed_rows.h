// Rows of 1-bit pixels as files hold them ("packed"): bytes from left to right,
// the leftmost pixel in each byte's top bit; and the stored rows of a Bitmap, whose
// word rows keep file byte k at byte k XOR 1.
#pragma once

#include "src/image/bitmap.h"
#include "src/platform/types.h"

// A file holds a Bitmap's stored rows as they lie: rows along the width for an
// even orientation, along the height for an odd one.
u16 StoredRowLength(const Bitmap* b);
u16 StoredRowCount(const Bitmap* b);

// The (width + 7) / 8 bytes of a packed row into a stored row and back, each bit
// inverted when `invert`; the bits past the width come out 0 either way.
void UnpackRow(const u8* packed, u32 width, bool invert, u8* row);
void PackRow(const u8* row, u32 width, bool invert, u8* packed);
