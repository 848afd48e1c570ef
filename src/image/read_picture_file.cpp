// Telling a picture file's kind by its first bytes, and the dithering setting.
#include <cstring>
#include <string>

#include "host/dos/file_stream.h"
#include "host/settings.h"
#include "src/image/netpbm.h"
#include "src/image/one_bit.h"
#include "src/image/pcx.h"
#include "src/image/picture_file.h"
#include "src/image/png.h"

namespace {

// The kind of picture the stream's first bytes show, read on from there; null
// with 9023 when they are neither PNG nor netpbm.
Bitmap* ReadByKind(std::FILE* file, u8* converted, u16* error) {
    u8 start[sizeof kPngSignature] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    *converted = 0;
    if (got == sizeof start && std::memcmp(start, kPngSignature, sizeof start) == 0)
        return ReadPng(file, DitherSetting(), converted, error);
    if (got >= 3 && IsNetpbmStart(start)) return ReadNetpbm(file, start, got, DitherSetting(), converted, error);
    *error = kErrNotPcx;
    return nullptr;
}

}  // namespace

u8 DitherSetting() {
    const auto value = host::settings::Get("STYLINK_DITHER");
    return value && *value == "floyd-steinberg" ? kDitherFloydSteinberg : kDitherAtkinson;
}

Bitmap* ReadPictureStream(std::FILE* file, u8* converted, u16* error) { return ReadByKind(file, converted, error); }

Bitmap* ReadPictureFile(const char* path, u8* converted, u16* error) {
    std::FILE* file = dos::OpenStream(path, "rb", error);
    if (file == nullptr) return nullptr;
    Bitmap* b = ReadByKind(file, converted, error);
    std::fclose(file);
    if (*error != kErrNotPcx) return b;
    *error = 0;
    return ReadPcx(path, error);
}
