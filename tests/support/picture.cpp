/*
 * Makes a reproducible test picture and measures a screenshot against it. One hash function
 * decides each pixel both when the file is written and when the shot is checked, so no reference
 * image is stored. Writing goes through the program's bitmap and PCX code inside a local test
 * machine, and the result is then copied from the simulated drive C to the caller's folder.
 */
#include "tests/support/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "abi/bytes.h"
#include "host/dos/short_name.h"
#include "src/image/bitmap.h"
#include "src/image/pcx.h"
#include "tests/support/drives.h"
#include "tests/support/machine.h"

namespace test {

bool Noise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 1) != 0;
}

std::filesystem::path WriteNoisePcx(const std::filesystem::path& dir, const char* name, int width, int height) {
    TestMachine m;
    TestDrives drives;
    u16 error = 0;
    Bitmap* b = BitmapCreate(static_cast<u16>(width), static_cast<u16>(height), 0, &error);
    EXPECT_EQ(error, 0);
    u8* data = BitmapData(b);
    const u16 rowBytes = BitmapRowBytes(b);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Noise(x, y)) {
                const std::size_t at = static_cast<std::size_t>(y) * rowBytes + (x / 16) * 2;
                // The leftmost pixel is bit 15 of its word: x = 17 is in the word at byte 2, mask
                // 0x4000.
                dos::Poke16(data, at, static_cast<u16>(dos::Peek16(data, at) | (0x8000 >> (x % 16))));
            }
    WritePcx((std::string("C:\\") + name).c_str(), b, &error);
    EXPECT_EQ(error, 0);
    // The DOS layer gives a new file the lower-case host name.
    const std::filesystem::path written = dos::LowerName(name);
    std::filesystem::copy_file(drives.c() / written, dir / written, std::filesystem::copy_options::overwrite_existing);
    return dir / written;
}

int DiffersFromNoise(const Picture& shot, int screenX, int screenY, int canvasX, int canvasY, int w, int h) {
    int differing = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            differing += shot.Black(screenX + i, screenY + j) != Noise(canvasX + i, canvasY + j);
    return differing;
}

}  // namespace test
