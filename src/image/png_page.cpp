// PNG files in the web build, which has no libpng: the browser's own image
// codecs decode a file (the page hands back its pixels as RGBA) and the pixels go
// through the same conversion to 1-bit as the native build's; writing makes the
// same 1-bit gray PNG (0 black), its image data in stored deflate blocks, which
// every PNG reader takes. Where the page has no image codec (a run under node) a
// PNG file cannot be read: the damaged-picture code says so, never a picture.
#include <emscripten.h>

#include <cstring>

#include "host/dos/file_stream.h"
#include "src/image/one_bit.h"
#include "src/image/packed_rows.h"
#include "src/image/pcx.h"
#include "src/image/picture_file.h"
#include "src/image/png.h"

// The RGBA pixels of the whole PNG file in `bytes`, in a block of malloc'd memory
// (*pixels, freed by the caller), and the size; 0 when the page cannot decode it.
EM_ASYNC_JS(int, PageDecodePng, (const u8* bytes, int size, u8** pixels, int* width, int* height), {
    if (typeof createImageBitmap != "function") return 0;
    let image;
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
            type:
                "image/png"
        });
        image = await createImageBitmap(blob, {premultiplyAlpha : "none", colorSpaceConversion : "none"});
    } catch (e) {
        return 0;
    }
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    const block = _malloc(rgba.length);
    if (block == 0) return 0;
    HEAPU8.set(rgba, block);
    HEAP32[pixels >> 2] = block;
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    return 1;
});

namespace {

// A PNG's width and height, the first two words of IHDR, are big-endian.
u32 BigEndian(const u8* p) { return u32{p[0]} << 24 | u32{p[1]} << 16 | u32{p[2]} << 8 | p[3]; }

void PutBigEndian(std::vector<std::uint8_t>* out, u32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<std::uint8_t>(value >> shift));
}

u32 Crc32(const std::uint8_t* bytes, std::size_t size) {
    u32 crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutChunk(std::vector<std::uint8_t>* out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<u32>(data.size()));
    const std::size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out->data() + start, out->size() - start));
}

// A zlib stream of `raw` in stored blocks, with its Adler-32.
std::vector<std::uint8_t> Stored(const std::vector<std::uint8_t>& raw) {
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kBlock, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    u32 a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(&z, b << 16 | a);
    return z;
}

}  // namespace

Bitmap* ReadPng(std::FILE* file, u8 method, u8* converted, u16* error) {
    std::vector<u8> bytes(kPngSignature, kPngSignature + sizeof kPngSignature);
    u8 buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) != 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(file)) {
        const u16 e = dos::StreamError();
        *error = e != 0 ? e : kErrShortRead;
        return nullptr;
    }
    // The size is judged before the page decodes a pixel, as the native reader
    // judges it before reading the data.
    OneBitPicture picture;
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        *error = kErrDamagedPicture;
        return nullptr;
    }
    if (!BeginOneBit(&picture, BigEndian(bytes.data() + 16), BigEndian(bytes.data() + 20), method)) {
        *error = kErrPictureTooLarge;
        return nullptr;
    }
    u8* pixels = nullptr;
    int width = 0, height = 0;
    if (!PageDecodePng(bytes.data(), static_cast<int>(bytes.size()), &pixels, &width, &height) ||
        static_cast<u32>(width) != picture.sourceWidth || static_cast<u32>(height) != picture.sourceHeight) {
        std::free(pixels);
        *error = kErrDamagedPicture;
        return nullptr;
    }
    Bitmap* b = BitmapCreate(picture.width, picture.height, 0, error);
    if (b != nullptr) {
        std::vector<u8> levels(picture.sourceWidth), alphas(picture.sourceWidth);
        for (u32 y = 0; y < picture.sourceHeight; ++y) {
            LevelsOfSamples(pixels + std::size_t{y} * picture.sourceWidth * 4, picture.sourceWidth, 4, 1, 255,
                            levels.data(), alphas.data());
            AddOneBitPixels(&picture, 0, y, 1, picture.sourceWidth, levels.data(), alphas.data());
        }
        *converted = FinishOneBit(&picture, BitmapData(b), BitmapRowBytes(b));
    }
    std::free(pixels);
    return b;
}

bool EncodePng(const Bitmap* b, std::vector<std::uint8_t>* out) {
    const u32 length = StoredRowLength(b), count = StoredRowCount(b), packed = (length + 7) / 8;
    std::vector<std::uint8_t> header;
    PutBigEndian(&header, length);
    PutBigEndian(&header, count);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit gray, deflate, no filter choice, not interlaced
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t{packed + 1} * count);
    std::vector<u8> row(BitmapRowBytes(b) + 1u);
    for (u32 y = 0; y < count; ++y) {
        // In the file 0 is black; each row has filter type 0 in front.
        PackRow(BitmapData(b) + y * BitmapRowBytes(b), length, true, row.data());
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.begin() + packed);
    }
    out->assign(kPngSignature, kPngSignature + sizeof kPngSignature);
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Stored(raw));
    PutChunk(out, "IEND", {});
    return true;
}
