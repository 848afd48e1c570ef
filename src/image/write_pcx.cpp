// Writing Bitmaps as PCX files, safely: into a new file beside the target, which
// replaces the target only once it is whole.
#include <cstdio>
#include <cstring>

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

// Buffers the encoded bytes on their way to the stream.
struct Output {
    std::FILE* file;
    bool failed = false;
    u8 buffer[4096];
    std::size_t used = 0;

    void Flush() {
        if (used > 0 && !failed && std::fwrite(buffer, 1, used, file) < used) failed = true;
        used = 0;
    }
    void Put(u8 byte) {
        if (used == sizeof buffer) Flush();
        buffer[used++] = byte;
    }
};

// Runs of at most 63 equal bytes that never cross the end of a line; a single
// byte that would read as a count is written as a run of one.
void Encode(const Bitmap* b, Output& out) {
    const u16 rowBytes = BitmapRowBytes(b);
    const u8* data = BitmapData(b);
    const u32 size = BitmapDataSize(b);
    for (u32 line = 0; line < size; line += rowBytes) {
        u16 col = 0;
        while (col < rowBytes) {
            const u8 value = data[(line + col) ^ 1];
            u16 count = 1;
            while (col + count < rowBytes && count < 63 && data[(line + col + count) ^ 1] == value) ++count;
            if (count > 1 || (value & 0xC0) == 0xC0) out.Put(static_cast<u8>(0xC0 | count));
            out.Put(value);
            col = static_cast<u16>(col + count);
        }
    }
    out.Flush();
}

u16 WriteError() {
    const u16 e = dos::StreamError();
    return e != 0 ? e : kErrShortWrite;
}

// The directory part of a DOS path: up to its last backslash, slash or colon.
// false when it does not fit.
bool DirectoryOf(const char* path, char* directory, std::size_t size) {
    std::size_t end = 0;
    for (std::size_t i = 0; path[i] != '\0'; ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') end = i + 1;
    if (end >= size) return false;
    std::memcpy(directory, path, end);
    directory[end] = '\0';
    return true;
}

}  // namespace

void WritePcx(const char* path, const Bitmap* b, u16* error) {
    u8 header[kPcxHeaderBytes];
    BuildHeader(b, header);

    // The directory of an 80-byte name, a separator and the unique name of 8.
    char directory[80];
    char temporary[sizeof directory + 10];
    if (!DirectoryOf(path, directory, sizeof directory)) {
        *error = dos::kErrPathNotFound;
        return;
    }
    std::FILE* file = dos::CreateUniqueStream(directory, temporary, sizeof temporary, error);
    if (file == nullptr) return;

    Output out{file};
    if (std::fwrite(header, 1, sizeof header, file) < sizeof header)
        out.failed = true;
    else
        Encode(b, out);
    *error = out.failed ? WriteError() : dos::CommitStream(file);
    if (std::fclose(file) != 0 && *error == 0) *error = WriteError();
    if (*error == 0) *error = dos::RenameFile(temporary, path);
    if (*error != 0) dos::DeleteFile(temporary);
}
