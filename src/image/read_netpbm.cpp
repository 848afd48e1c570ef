// Reading netpbm files: the header's numbers, then the raster a row at a time.
#include <algorithm>
#include <cstring>
#include <utility>

#include "host/dos/file_stream.h"
#include "src/image/netpbm.h"
#include "src/image/one_bit.h"
#include "src/image/packed_rows.h"
#include "src/image/pcx.h"
#include "src/image/picture_file.h"

namespace {

bool Blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct Reading {
    std::FILE* file;
    const u8* ahead;  // bytes of the file already read, still to be taken
    std::size_t aheadCount;
    int pushed = EOF;  // a character taken back
    u16 error = 0;     // set when the file stops: cut short, damaged or unreadable

    // The next character, or EOF.
    int Next() {
        if (pushed != EOF) return std::exchange(pushed, EOF);
        if (aheadCount > 0) {
            --aheadCount;
            return *ahead++;
        }
        return std::getc(file);
    }
    // The next character, which must be there.
    int Get() {
        const int c = Next();
        if (c == EOF) Stop();
        return c;
    }
    void Stop() {
        if (error != 0) return;
        const u16 e = std::ferror(file) ? dos::StreamError() : 0;
        error = std::ferror(file) ? (e != 0 ? e : kErrShortRead) : kErrDamagedPicture;
    }
    // The next character past blanks and comments.
    int Visible() {
        int c = Get();
        while (error == 0 && (Blank(c) || c == '#')) {
            if (c == '#')
                while (error == 0 && c != '\n' && c != '\r') c = Get();
            c = Get();
        }
        return c;
    }
    // The next number of the header or of a plain raster; `last` receives the
    // character after it. 0 once the file stopped.
    u32 Number(int* last) {
        int c = Visible();
        if (error == 0 && (c < '0' || c > '9')) error = kErrDamagedPicture;
        if (error != 0) return 0;
        u32 value = 0;
        // Beyond any size or sample a reader takes, a number stays one number.
        for (; c >= '0' && c <= '9'; c = Next())
            value = value > 0x7FFFFFF ? 0x7FFFFFFF : value * 10 + static_cast<u32>(c - '0');
        // A comment may follow a number at once.
        if (c == '#') pushed = c;
        *last = c;
        return value;
    }
    // One pixel of a plain PBM raster: its digits need no blank between them.
    u8 Bit() {
        const int c = Visible();
        if (error == 0 && c != '0' && c != '1') error = kErrDamagedPicture;
        return c == '1';
    }
    void Read(u8* to, std::size_t bytes) {
        const std::size_t early = std::min(bytes, aheadCount);
        std::memcpy(to, ahead, early);
        ahead += early;
        aheadCount -= early;
        if (std::fread(to + early, 1, bytes - early, file) < bytes - early) Stop();
    }
};

struct Header {
    u8 kind;  // 1 to 6
    u32 width;
    u32 height;
    u32 maxValue;  // 1 for a PBM
    bool Bits() const { return kind == 1 || kind == 4; }
    bool Plain() const { return kind <= 3; }
    u8 Channels() const { return kind == 3 || kind == 6 ? 3 : 1; }
    u8 SampleBytes() const { return maxValue < 256 ? 1 : 2; }
};

bool ReadHeader(Reading* in, Header* h) {
    int last = 0;
    h->width = in->Number(&last);
    h->height = in->Number(&last);
    h->maxValue = h->Bits() ? 1 : in->Number(&last);
    if (in->error == 0 && (h->width == 0 || h->height == 0 || h->maxValue == 0 || h->maxValue > 65535))
        in->error = kErrDamagedPicture;
    // One blank ends the header; a raw raster starts right after it.
    if (in->error == 0 && !Blank(last)) in->error = kErrDamagedPicture;
    return in->error == 0;
}

// A row of packed bits (1 black, leftmost in the top bit), as a raw PBM holds it.
void ReadBitsRow(Reading* in, const Header& h, u8* packed) {
    const u32 bytes = (h.width + 7) / 8;
    if (!h.Plain()) {
        in->Read(packed, bytes);
        return;
    }
    std::memset(packed, 0, bytes);
    for (u32 x = 0; x < h.width && in->error == 0; ++x)
        if (in->Bit()) packed[x / 8] = static_cast<u8>(packed[x / 8] | 0x80 >> (x % 8));
}

// Row of samples as a raw PGM or PPM holds them: one byte each, or two with the
// high byte first.
void ReadSamplesRow(Reading* in, const Header& h, u8* samples) {
    const u32 count = h.width * h.Channels();
    const u8 bytes = h.SampleBytes();
    if (!h.Plain()) {
        in->Read(samples, std::size_t{count} * bytes);
        return;
    }
    for (u32 i = 0; i < count && in->error == 0; ++i) {
        int last = 0;
        const u32 value = in->Number(&last);
        if (bytes == 1) {
            samples[i] = static_cast<u8>(value);
        } else {
            samples[2 * i] = static_cast<u8>(value >> 8);
            samples[2 * i + 1] = static_cast<u8>(value);
        }
        // Checked here, before a sample too large for its bytes is cut to fit them.
        if (in->error == 0 && (value > h.maxValue || !(Blank(last) || last == '#' || last == EOF)))
            in->error = kErrDamagedPicture;
    }
}

bool SamplesInRange(const u8* samples, u32 count, u8 bytes, u32 maxValue) {
    for (u32 i = 0; i < count; ++i)
        if ((bytes == 1 ? samples[i] : u32{samples[2 * i]} << 8 | samples[2 * i + 1]) > maxValue) return false;
    return true;
}

// A PBM that needs no scaling: its rows go into the Bitmap as they are.
void ReadDirect(Reading* in, const Header& h, Bitmap* b) {
    std::vector<u8> packed((h.width + 7) / 8);
    for (u32 y = 0; y < h.height && in->error == 0; ++y) {
        ReadBitsRow(in, h, packed.data());
        UnpackRow(packed.data(), h.width, false, BitmapData(b) + y * BitmapRowBytes(b));
    }
}

u8 ReadConverted(Reading* in, const Header& h, OneBitPicture* p, Bitmap* b) {
    std::vector<u8> row(std::size_t{h.width} * h.Channels() * h.SampleBytes());
    std::vector<u8> levels(h.width);
    for (u32 y = 0; y < h.height && in->error == 0; ++y) {
        if (h.Bits()) {
            ReadBitsRow(in, h, row.data());
            for (u32 x = 0; x < h.width; ++x) levels[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
        } else {
            ReadSamplesRow(in, h, row.data());
            if (in->error == 0 && !SamplesInRange(row.data(), h.width * h.Channels(), h.SampleBytes(), h.maxValue))
                in->error = kErrDamagedPicture;
            LevelsOfSamples(row.data(), h.width, h.Channels(), h.SampleBytes(), h.maxValue, levels.data(), nullptr);
        }
        AddOneBitPixels(p, 0, y, 1, h.width, levels.data(), nullptr);
    }
    return FinishOneBit(p, BitmapData(b), BitmapRowBytes(b));
}

}  // namespace

bool IsNetpbmStart(const u8* bytes) {
    return bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' && (Blank(bytes[2]) || bytes[2] == '#');
}

Bitmap* ReadNetpbm(std::FILE* file, const u8* start, std::size_t startBytes, u8 method, u8* converted, u16* error) {
    Reading in{file, start + 2, startBytes - 2};
    Header h{.kind = static_cast<u8>(start[1] - '0')};
    if (!ReadHeader(&in, &h)) {
        *error = in.error;
        return nullptr;
    }
    OneBitPicture p;
    if (!BeginOneBit(&p, h.width, h.height, method)) {
        *error = kErrPictureTooLarge;
        return nullptr;
    }
    Bitmap* b = BitmapCreate(p.width, p.height, 0, error);
    if (b == nullptr) return nullptr;
    if (h.Bits() && p.width == h.width && p.height == h.height) {
        ReadDirect(&in, h, b);
        *converted = 0;
    } else {
        *converted = ReadConverted(&in, h, &p, b);
    }
    if (in.error == 0) return b;
    *error = in.error;
    u16 freed = 0;
    BitmapFree(b, &freed);
    return nullptr;
}
