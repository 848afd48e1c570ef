// Monochrome PCX files: the ZSoft header (version 5, RLE, one plane of one bit),
// then each stored row of the Bitmap as one RLE line. In the file a 1 bit is black
// and palette entry 0 white; a file whose palette entry 0 is black (byte 16 = 0)
// has its bits inverted on reading, so black stays black. File bytes run left to
// right, so file byte k is byte k XOR 1 of the Bitmap's word rows.
#pragma once

#include <cstdio>

#include "host/dos/errors.h"
#include "src/image/bitmap.h"
#include "src/platform/types.h"

// Not a one-bit, one-plane PCX file: also a file shorter than its header, and a
// header that gives no bytes per line.
inline constexpr u16 kErrNotPcx = 9023;
// A write that stopped short, or a read that failed, without the system giving
// a reason: DOS's write fault and read fault.
inline constexpr u16 kErrShortWrite = dos::kErrWriteFault;
inline constexpr u16 kErrShortRead = dos::kErrReadFault;
inline constexpr int kPcxHeaderBytes = 128;

// The header fields this program reads or writes; little-endian.
namespace pcx_header {
inline constexpr std::size_t kManufacturer = 0;  // 10: ZSoft
inline constexpr std::size_t kVersion = 1;
inline constexpr std::size_t kEncoding = 2;  // 1: RLE
inline constexpr std::size_t kBitsPerPixel = 3;
inline constexpr std::size_t kXMin = 4;
inline constexpr std::size_t kYMin = 6;
inline constexpr std::size_t kXMax = 8;
inline constexpr std::size_t kYMax = 10;
inline constexpr std::size_t kHorizontalDpi = 12;
inline constexpr std::size_t kVerticalDpi = 14;
inline constexpr std::size_t kPalette = 16;  // 16 entries of red, green, blue
inline constexpr std::size_t kPlanes = 65;
inline constexpr std::size_t kBytesPerLine = 66;
}  // namespace pcx_header

// A new Bitmap (orientation 0) with the picture, or null. The error code must be
// 0 on entry. Each line of the file fills one row from its start: the rest of a
// shorter row stays white, the bytes of a longer line beyond the row are skipped.
// A file that ends early gives the picture as far as it goes, the rest white,
// with the code 0. A read error gives the picture as far as decoded with the
// system's error number. Failures: the system's number when the file cannot be
// opened, 9023, 9012, or the platform's code for far memory.
Bitmap* ReadPcx(const char* path, u16* error);
// The same from a stream open for reading, which stays open.
Bitmap* ReadPcxStream(std::FILE* file, u16* error);

// The most bytes a PCX file of a Bitmap takes: the header, and each data byte a run
// of one that needs a count before it.
inline constexpr u32 kPcxMaxBytes = kPcxHeaderBytes + 2 * kMaxBitmapData;

// The whole PCX file of the Bitmap's stored rows, padding rows included, into
// `out` (kPcxMaxBytes bytes). Returns its length.
u32 EncodePcx(const Bitmap* b, u8* out);

// Writes the Bitmap's stored rows, padding rows included, to a new file beside
// `path` and renames it over `path` only when every byte is written and on the
// disk: a failed save leaves the old file as it was. Failures: the system's error
// number, or 29 for a write that stopped short without one.
void WritePcx(const char* path, const Bitmap* b, u16* error);
