// Reading PCX files into new Bitmaps.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/file_stream.h"
#include "src/image/pcx.h"

namespace {

// Decoding state. Each file line of B bytes is decoded whole into `line` and then
// placed into its row at once: the decoder's inner loop only stores bytes, and
// the row's layout (byte k at k XOR 1, the part beyond R skipped, the palette's
// inversion) is applied once per line.
struct Decoder {
    u8* data;
    u16 rowBytes;   // R: bytes of a stored row
    u16 rows;       // stored rows
    u16 lineBytes;  // B: bytes of a file line
    u8 flip;        // 0xFF when the file's 0 bits are black
    std::vector<u8> line;
    u16 row = 0;
    u16 col = 0;  // bytes of the current file line decoded so far

    bool Full() const { return row >= rows; }

    // Puts the first `count` bytes of the file line into the current row.
    void Place(u16 count) {
        u8* to = data + u32{row} * rowBytes;
        const u16 n = count < rowBytes ? count : rowBytes;
        const u8* from = line.data();
        u16 k = 0;
        // Eight bytes at a time: each pair exchanged within one 64-bit word.
        const std::uint64_t flips = flip * 0x0101010101010101ull;
        for (; k + 8 <= n; k += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, from + k, 8);
            bytes = ((bytes >> 8) & 0x00FF00FF00FF00FFull) | ((bytes & 0x00FF00FF00FF00FFull) << 8);
            bytes ^= flips;
            std::memcpy(to + k, &bytes, 8);
        }
        for (; k + 1 < n; k += 2) {
            to[k] = static_cast<u8>(from[k + 1] ^ flip);
            to[k + 1] = static_cast<u8>(from[k] ^ flip);
        }
        if (k < n) to[k ^ 1] = static_cast<u8>(from[k] ^ flip);
    }

    void EndLine() {
        Place(lineBytes);
        col = 0;
        ++row;
    }

    void Literal(u8 value) {
        line[col] = value;
        if (++col == lineBytes) EndLine();
    }

    // A run, line by line: it may go on into the next line.
    void Run(u8 value, u16 count) {
        while (count > 0 && !Full()) {
            const u16 take = count < lineBytes - col ? count : static_cast<u16>(lineBytes - col);
            std::memset(line.data() + col, value, take);
            col = static_cast<u16>(col + take);
            count = static_cast<u16>(count - take);
            if (col == lineBytes) EndLine();
        }
    }

    // A file that ends within a line still gives the bytes it had.
    void Finish() {
        if (!Full() && col > 0) Place(col);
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
    Decoder d{BitmapData(b),
              BitmapRowBytes(b),
              BitmapStoredRows(b),
              lineBytes,
              static_cast<u8>(invert ? 0xFF : 0x00),
              std::vector<u8>(lineBytes)};
    u8 buffer[16384];
    std::size_t have = 0, at = 0;
    bool countPending = false;
    u16 count = 0;
    while (!d.Full()) {
        if (at == have) {
            have = std::fread(buffer, 1, sizeof buffer, file);
            at = 0;
            if (have == 0) {
                if (std::ferror(file)) *error = ReadError();
                break;
            }
        }
        const u8 byte = buffer[at++];
        if (countPending) {
            d.Run(byte, count);
            countPending = false;
        } else if (byte >= 0xC0) {
            count = byte & 0x3F;
            countPending = true;
        } else {
            d.Literal(byte);
        }
    }
    d.Finish();
    // A file that ends before the picture's last line is no whole picture: taken
    // as one, a Save would write the missing part white over the file.
    if (*error == 0 && d.row < BitmapHeight(b)) *error = kErrShortRead;
}

}  // namespace

Bitmap* ReadPcx(const char* path, u16* error) {
    if (*error != 0) return nullptr;
    std::FILE* file = dos::OpenStream(path, "rb", error);
    if (file == nullptr) return nullptr;
    Bitmap* b = ReadPcxStream(file, error);
    std::fclose(file);
    return b;
}

Bitmap* ReadPcxStream(std::FILE* file, u16* error) {
    if (*error != 0) return nullptr;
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
    return b;
}
