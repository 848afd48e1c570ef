// Writing Bitmaps as PCX files: encoded whole in memory, then saved the careful way
// of the file services, so that a failed save leaves the old file as it was.
#include <cstdio>
#include <cstring>

#include "abi/bytes.h"
#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "src/image/pcx.h"
#include "src/platform/start.h"

namespace {

void BuildHeader(const Bitmap* b, u8* header) {
    const bool alongHeight = (BitmapOrientation(b) & 1) != 0;
    const u16 length = alongHeight ? BitmapHeight(b) : BitmapWidth(b);
    const u16 count = alongHeight ? BitmapWidth(b) : BitmapHeight(b);
    i16 screenWidth = 0, screenHeight = 0;
    GetDisplaySize(&screenWidth, &screenHeight);
    std::memset(header, 0, kPcxHeaderBytes);
    header[pcx_header::kManufacturer] = 10;
    header[pcx_header::kVersion] = 5;
    header[pcx_header::kEncoding] = 1;
    header[pcx_header::kBitsPerPixel] = 1;
    dos::Poke16(header, pcx_header::kXMax, static_cast<u16>(length - 1));
    dos::Poke16(header, pcx_header::kYMax, static_cast<u16>(count - 1));
    dos::Poke16(header, pcx_header::kHorizontalDpi, static_cast<u16>(screenWidth));
    dos::Poke16(header, pcx_header::kVerticalDpi, static_cast<u16>(screenHeight));
    // Palette entry 0: white.
    std::memset(header + pcx_header::kPalette, 255, 3);
    header[pcx_header::kPlanes] = 1;
    dos::Poke16(header, pcx_header::kBytesPerLine, BitmapRowBytes(b));
}

// Runs of at most 63 equal bytes that never cross the end of a line; a single
// byte that would read as a count is written as a run of one.
u8* Encode(const Bitmap* b, u8* out) {
    const u16 rowBytes = BitmapRowBytes(b);
    const u8* data = BitmapData(b);
    const u32 size = BitmapDataSize(b);
    for (u32 line = 0; line < size; line += rowBytes) {
        u16 col = 0;
        while (col < rowBytes) {
            const u8 value = data[(line + col) ^ 1];
            u16 count = 1;
            while (col + count < rowBytes && count < 63 && data[(line + col + count) ^ 1] == value) ++count;
            if (count > 1 || (value & 0xC0) == 0xC0) *out++ = static_cast<u8>(0xC0 | count);
            *out++ = value;
            col = static_cast<u16>(col + count);
        }
    }
    return out;
}

}  // namespace

u32 EncodePcx(const Bitmap* b, u8* out) {
    BuildHeader(b, out);
    return static_cast<u32>(Encode(b, out + kPcxHeaderBytes) - out);
}

void WritePcx(const char* path, const Bitmap* b, u16* error) {
    // The one picture being saved at a time; too large for the stack.
    static u8 file[kPcxMaxBytes];
    *error = dos::SaveFile(path, file, EncodePcx(b, file));
}
