// Reading PNG files with libpng, a row (or a row of an interlaced pass) at a time.
//
// libpng reports a broken file by a long jump back to the function that set it;
// that function (Decode) therefore holds nothing that needs destroying, and
// everything that outlives a jump lives in the Reading record of its caller.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "host/dos/file_stream.h"
#include "src/image/one_bit.h"
#include "src/image/packed_rows.h"
#include "src/image/pcx.h"
#include "src/image/picture_file.h"
#include "src/image/png.h"

namespace {

struct Reading {
    std::FILE* file;
    u8 method;
    u16 error = 0;  // why the read stopped, when it is not the file's damage
    OneBitPicture picture;
    std::vector<u8> samples;  // one row as libpng gives it
    std::vector<u8> levels;
    std::vector<u8> alphas;
    Bitmap* bitmap = nullptr;
    u8 converted = 0;
};

void ReadBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, r->file) == length) return;
    if (std::ferror(r->file)) {
        const u16 e = dos::StreamError();
        r->error = e != 0 ? e : kErrShortRead;
    }
    png_error(png, "the file ends early");
}

// The error code tells what went wrong: libpng prints nothing.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

// A 1-bit gray picture that needs no scaling is its own 1-bit picture: its rows
// go into the Bitmap as they are, 1 (white) turned to 0.
bool Direct(png_structp png, png_infop info, const OneBitPicture& p) {
    return png_get_bit_depth(png, info) == 1 && png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY &&
           !png_get_valid(png, info, PNG_INFO_tRNS) && p.width == p.sourceWidth && p.height == p.sourceHeight;
}

void StoreDirect(Reading* r) {
    const u32 width = r->picture.width, packed = (width + 7) / 8;
    for (u32 y = 0; y < r->picture.height; ++y)
        UnpackRow(r->samples.data() + y * packed, width, true, BitmapData(r->bitmap) + y * BitmapRowBytes(r->bitmap));
}

// Pixels of the row just read, as libpng expanded them: 8 or 16 bits of gray or
// RGB, with or without alpha.
void AddRow(png_structp png, png_infop info, Reading* r, u32 x, u32 y, u32 step, u32 count) {
    const u8 channels = png_get_channels(png, info), bytes = png_get_bit_depth(png, info) == 16 ? 2 : 1;
    LevelsOfSamples(r->samples.data(), count, channels, bytes, bytes == 2 ? 65535 : 255, r->levels.data(),
                    r->alphas.data());
    AddOneBitPixels(&r->picture, x, y, step, count, r->levels.data(),
                    channels == 2 || channels == 4 ? r->alphas.data() : nullptr);
}

bool Decode(png_structp png, png_infop info, Reading* r) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, sizeof kPngSignature);
    // The size is judged here, by the pixels a conversion takes.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    const u32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!BeginOneBit(&r->picture, width, height, r->method)) {
        r->error = kErrPictureTooLarge;
        return false;
    }
    r->bitmap = BitmapCreate(r->picture.width, r->picture.height, 0, &r->error);
    if (r->bitmap == nullptr) return false;

    if (Direct(png, info, r->picture)) {
        // At most a Bitmap's bytes: small enough to take whole, passes and all.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        r->samples.assign(std::size_t{(width + 7) / 8} * height, 0);
        for (int pass = 0; pass < passes; ++pass)
            for (u32 y = 0; y < height; ++y) png_read_row(png, r->samples.data() + y * ((width + 7) / 8), nullptr);
        png_read_end(png, nullptr);
        StoreDirect(r);
        return true;
    }

    png_set_expand(png);
    png_read_update_info(png, info);
    r->samples.assign(png_get_rowbytes(png, info), 0);
    r->levels.assign(width, 0);
    r->alphas.assign(width, 0);
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
        // Each pass is a small picture of its own, spread over the whole.
        for (int pass = 0; pass < 7; ++pass) {
            const u32 columns = PNG_PASS_COLS(width, pass), rows = PNG_PASS_ROWS(height, pass);
            if (columns == 0 || rows == 0) continue;
            for (u32 row = 0; row < rows; ++row) {
                png_read_row(png, r->samples.data(), nullptr);
                AddRow(png, info, r, PNG_PASS_START_COL(pass), PNG_ROW_FROM_PASS_ROW(row, pass),
                       1u << PNG_PASS_COL_SHIFT(pass), columns);
            }
        }
    } else {
        for (u32 y = 0; y < height; ++y) {
            png_read_row(png, r->samples.data(), nullptr);
            AddRow(png, info, r, 0, y, 1, width);
        }
    }
    // The rest of the file, so that a checksum that fails at its end is seen.
    png_read_end(png, nullptr);
    r->converted = FinishOneBit(&r->picture, BitmapData(r->bitmap), BitmapRowBytes(r->bitmap));
    return true;
}

}  // namespace

Bitmap* ReadPng(std::FILE* file, u8 method, u8* converted, u16* error) {
    Reading r{.file = file, .method = method};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(png, &r, ReadBytes);
        read = Decode(png, info, &r);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (read) {
        *converted = r.converted;
        return r.bitmap;
    }
    *error = r.error != 0 ? r.error : kErrDamagedPicture;
    if (r.bitmap != nullptr) {
        u16 freed = 0;
        BitmapFree(r.bitmap, &freed);
    }
    return nullptr;
}
