// PCX files exchanged with other programs: netpbm and Pillow write monochrome
// files with fewer bytes per line than our rows and a palette whose first entry
// is black; netpbm's pcxtoppm honours the palette of the files we write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "src/image/pcx.h"
#include "tests/support/bitmaps.h"
#include "tests/support/drives.h"
#include "tests/support/machine.h"
#include "tests/support/ppm.h"

namespace {

// Five rows are stored as eight, so the three padding rows take part in the comparisons as well.
constexpr int kHeight = 5;

// Writes a raw PBM, in which a 1 bit is black and the leftmost pixel is the highest bit. It goes
// pixel by pixel because the bitmap's rows are whole words with swapped bytes, while PBM rows end
// at the next full byte: 17 pixels take 3 bytes here and 4 in the bitmap.
void WritePbm(const std::filesystem::path& path, const Bitmap* b) {
    const int width = BitmapWidth(b), height = BitmapHeight(b);
    std::string bytes = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (test::BitmapBlack(b, x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        bytes += row;
    }
    test::WriteFile(path, bytes);
}

// The result is the status from system(), 0 when the command succeeded. Paths go into the command
// unquoted, so they must not hold blanks.
int Shell(const std::string& command) { return std::system(command.c_str()); }

struct PcxInterop : ::testing::Test {
    test::TestMachine machine;
    test::TestDrives drives;

    Bitmap* Picture(int width, std::uint32_t seed) {
        u16 error = 0;
        Bitmap* b = BitmapCreate(static_cast<u16>(width), kHeight, 0, &error);
        test::FillRandom(b, seed);
        return b;
    }
    // A failed assertion returns from this helper alone, and the caller goes on with its next
    // file. The sizes are settled before the bytes are compared, and the comparison takes in the
    // unused bits, which must be white in both bitmaps.
    void ExpectSamePixels(const Bitmap* want, const Bitmap* got, const std::string& what) {
        ASSERT_NE(got, nullptr) << what;
        ASSERT_EQ(BitmapWidth(got), BitmapWidth(want)) << what;
        ASSERT_EQ(BitmapHeight(got), BitmapHeight(want)) << what;
        EXPECT_EQ(std::memcmp(BitmapData(got), BitmapData(want), BitmapDataSize(want)), 0) << what;
    }
};

// Widths 1 to 32: every remainder mod 16, twice, so lines of ceil(width / 8) bytes
// are both shorter than and as long as our rows.
TEST_F(PcxInterop, FilesFromNetpbmAndPillowReadWithTheirPixels) {
    // The pictures stay in memory until both writers' files have been read against them; the one
    // of width w is at index w - 1.
    std::vector<Bitmap*> pictures;
    std::string pillowArguments;
    for (int width = 1; width <= 32; ++width) {
        Bitmap* b = Picture(width, static_cast<std::uint32_t>(width));
        pictures.push_back(b);
        const auto pbm = drives.c() / ("w" + std::to_string(width) + ".pbm");
        WritePbm(pbm, b);
        ASSERT_EQ(Shell("ppmtopcx " + pbm.string() + " > " +
                        (drives.c() / ("n" + std::to_string(width) + ".pcx")).string() + " 2>/dev/null"),
                  0);
        // Pairs of input and output names are collected here so that Python starts once for the 32
        // files.
        pillowArguments += " " + pbm.string() + " " + (drives.c() / ("p" + std::to_string(width) + ".pcx")).string();
    }
    // After -c the arguments start at index 1, so the two slices take the odd places as inputs and
    // the even ones as outputs.
    ASSERT_EQ(
        Shell(
            "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\nfor a, b in zip(sys.argv[1::2], sys.argv[2::2]): "
            "Image.open(a).save(b)'" +
            pillowArguments),
        0);
    for (int width = 1; width <= 32; ++width) {
        // The prefix tells the writers apart: n5.pcx comes from ppmtopcx and p5.pcx from Pillow,
        // both made from w5.pbm.
        for (const char* writer : {"n", "p"}) {
            const std::string name = writer + std::to_string(width) + ".pcx";
            u16 error = 0;
            Bitmap* got = ReadPcx(("C:\\" + name).c_str(), &error);
            EXPECT_EQ(error, 0) << name;
            ExpectSamePixels(pictures[width - 1], got, name);
        }
    }
}

TEST_F(PcxInterop, NetpbmReadsOurFilesWithTheirPixels) {
    // The widths lie at and beside the byte and word edges, where a wrong line length or unmasked
    // bits would show, with two larger ones added. Each pass overwrites the same two files, so
    // they are read before the next width is written.
    for (int width : {1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 100, 640}) {
        Bitmap* b = Picture(width, static_cast<std::uint32_t>(100 + width));
        u16 error = 0;
        WritePcx("C:\\OURS.PCX", b, &error);
        ASSERT_EQ(error, 0);
        const auto ppm = drives.c() / "ours.ppm";
        ASSERT_EQ(Shell("pcxtoppm " + (drives.c() / "ours.pcx").string() + " > " + ppm.string() + " 2>/dev/null"), 0);
        int w = 0, h = 0;
        std::vector<bool> black;
        ASSERT_TRUE(test::ReadPpm(ppm, &w, &h, &black)) << width;
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, kHeight);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(black[static_cast<std::size_t>(y) * w + x], test::BitmapBlack(b, x, y))
                    << width << ": " << x << "," << y;
    }
}

}  // namespace
