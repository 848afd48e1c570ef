// Reading PCX files into new Bitmaps.
#include <cstdio>
#include <cstring>

#include "host/dos/file_stream.h"
#include "src/image/pcx.h"

namespace {

// Decoding state: where the next data byte of the file goes.
struct Decoder {
    u8* data;
    u16 rowBytes;   // R: bytes of a stored row
    u16 rows;       // stored rows
    u16 lineBytes;  // B: bytes of a file line
    u16 row = 0;
    u16 col = 0;  // position within the current file line

    bool Full() const { return row >= rows; }

    // File bytes [from, to) of a row hold `value`. Byte k sits at k XOR 1, so the
    // whole pairs in between are one block.
    static void Fill(u8* line, int from, int to, u8 value) {
        if (from >= to) return;
        if (from & 1) line[from++ ^ 1] = value;
        if (to & 1 && from < to) line[--to ^ 1] = value;
        if (from < to) std::memset(line + from, value, static_cast<std::size_t>(to - from));
    }

    // Stores a run, line by line: the part of each line beyond R is skipped.
    void Store(u8 value, u16 count) {
        while (count > 0 && !Full()) {
            const u16 take = count < lineBytes - col ? count : static_cast<u16>(lineBytes - col);
            Fill(data + u32{row} * rowBytes, col, col + take < rowBytes ? col + take : rowBytes, value);
            col = static_cast<u16>(col + take);
            count = static_cast<u16>(count - take);
            if (col == lineBytes) {
                col = 0;
                ++row;
            }
        }
    }
};

u16 ReadError() {
    const u16 e = dos::StreamError();
    return e != 0 ? e : kErrShortRead;
}

// Bits beyond the width and rows beyond the height stay white, as in a new
// Bitmap, whatever the file put there.
void ClearPadding(Bitmap* b) {
    const u16 rowBytes = BitmapRowBytes(b), width = BitmapWidth(b), height = BitmapHeight(b);
    u8* data = BitmapData(b);
    const u16 rows = BitmapStoredRows(b);
    for (u16 r = 0; r < rows; ++r) {
        u8* line = data + u32{r} * rowBytes;
        if (r >= height) {
            std::memset(line, 0, rowBytes);
            continue;
        }
        for (u16 k = static_cast<u16>((width + 7) / 8); k < rowBytes; ++k) line[k ^ 1] = 0;
        if (width % 8 != 0) line[((width - 1) / 8) ^ 1] &= static_cast<u8>(0xFF00 >> (width % 8));
    }
}

// Decodes the data of an open file into the Bitmap until it is full, the file
// ends or a read fails.
void Decode(std::FILE* file, Bitmap* b, u16 lineBytes, bool invert, u16* error) {
    Decoder d{BitmapData(b), BitmapRowBytes(b), BitmapStoredRows(b), lineBytes};
    const u8 flip = invert ? 0xFF : 0x00;
    u8 buffer[4096];
    std::size_t have = 0, at = 0;
    bool countPending = false;
    u16 count = 0;
    while (!d.Full()) {
        if (at == have) {
            have = std::fread(buffer, 1, sizeof buffer, file);
            at = 0;
            if (have == 0) {
                if (std::ferror(file)) *error = ReadError();
                return;
            }
        }
        const u8 byte = buffer[at++];
        if (countPending) {
            d.Store(byte ^ flip, count);
            countPending = false;
        } else if (byte >= 0xC0) {
            count = byte & 0x3F;
            countPending = true;
        } else {
            d.Store(byte ^ flip, 1);
        }
    }
}

}  // namespace

Bitmap* ReadPcx(const char* path, u16* error) {
    if (*error != 0) return nullptr;
    std::FILE* file = dos::OpenStream(path, "rb", error);
    if (file == nullptr) return nullptr;

    u8 header[kPcxHeaderBytes];
    Bitmap* b = nullptr;
    if (std::fread(header, 1, sizeof header, file) < sizeof header) {
        *error = std::ferror(file) ? ReadError() : kErrNotPcx;
    } else if (header[pcx_header::kManufacturer] != 10 || header[pcx_header::kBitsPerPixel] != 1 ||
               header[pcx_header::kPlanes] != 1 || dos::Peek16(header, pcx_header::kBytesPerLine) == 0) {
        *error = kErrNotPcx;
    } else {
        using namespace pcx_header;
        const auto width = static_cast<u16>(dos::PeekI16(header, kXMax) - dos::PeekI16(header, kXMin) + 1);
        const auto height = static_cast<u16>(dos::PeekI16(header, kYMax) - dos::PeekI16(header, kYMin) + 1);
        b = BitmapCreate(width, height, 0, error);
        if (b != nullptr) {
            Decode(file, b, dos::Peek16(header, kBytesPerLine), header[kPalette] == 0, error);
            ClearPadding(b);
        }
    }
    std::fclose(file);
    return b;
}
