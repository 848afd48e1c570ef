// Writing 1-bit gray PNG files with libpng, into memory: the careful save then
// puts the bytes in place. As for reading, the function that sets libpng's jump
// back (Encode) holds nothing that needs destroying.
#include <png.h>

#include <csetjmp>

#include "src/image/packed_rows.h"
#include "src/image/png.h"

namespace {

struct Writing {
    const Bitmap* bitmap;
    std::vector<std::uint8_t>* out;
    std::vector<u8> row;
};

void WriteBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* w = static_cast<Writing*>(png_get_io_ptr(png));
    w->out->insert(w->out->end(), data, data + length);
}
void Flush(png_structp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

bool Encode(png_structp png, png_infop info, Writing* w) {
    if (setjmp(png_jmpbuf(png))) return false;
    const Bitmap* b = w->bitmap;
    const u32 length = StoredRowLength(b), count = StoredRowCount(b);
    png_set_write_fn(png, w, WriteBytes, Flush);
    png_set_IHDR(png, info, length, count, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const u16 rowBytes = BitmapRowBytes(b);
    for (u32 y = 0; y < count; ++y) {
        // In the file 0 is black.
        PackRow(BitmapData(b) + y * rowBytes, length, true, w->row.data());
        png_write_row(png, w->row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const Bitmap* b, std::vector<std::uint8_t>* out) {
    Writing w{b, out, std::vector<u8>(BitmapRowBytes(b) + 1u)};
    out->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && Encode(png, info, &w);
    png_destroy_write_struct(&png, &info);
    return written;
}
