// PNG and netpbm files as Pillow, netpbm and ImageMagick write them, in every kind
// a user meets, read by the program: pictures of two levels pixel for pixel, the
// others as an independent diffusion of the levels the test gave the writers.
// The pictures are made here, at run time, from pixels of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "src/image/picture_file.h"
#include "tests/support/bitmaps.h"
#include "tests/support/diffusion.h"
#include "tests/support/drives.h"
#include "tests/support/files.h"
#include "tests/support/machine.h"
#include "tests/support/pbm.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// Seeded random pixels go two ways: WriteKinds turns them into files through outside tools, while
// LevelsOf and Expected work out from the same pixels which dots must be black. The tests compare
// the two, once through ReadPictureFile directly and otherwise through screen shots of the program
// driven by a script. The table kKinds ties a file name to the pixels behind it, and its order
// also numbers the shots. Palettes and file names stand both in the C++ code and in the tool
// scripts, so they have to change together.
constexpr int kHeight = 9;

// The pixels the writers are given, one set per width.
struct Source {
    // The vectors run row by row with width * kHeight entries, rgb with three times as many.
    int width = 0;
    std::vector<int> bits;     // 1 black
    std::vector<int> gray8;    // 0..255
    std::vector<int> gray16;   // 0..65535
    std::vector<int> rgb;      // three per pixel
    std::vector<int> alpha;    // with rgb: 0 transparent (a quarter), 255 opaque (a quarter), or between
    std::vector<int> index2;   // into kPalette2
    std::vector<int> index16;  // into kPalette16
};

// The Pillow script repeats these colours. Their lumas are 40 and 204, so a picture using both has
// two levels and is not diffused.
const int kPalette2[2][3] = {{40, 40, 40}, {220, 200, 180}};
// The Pillow script holds the same formula. Entry 3 gives 159, then 256 % 256 = 0, then 353 % 256
// = 97.
int Palette16(int i, int c) { return (i * 53 + c * 97) % 256; }

// The same seed gives the same pixels on any standard library, because mt19937 is fully specified
// and plain remainders replace the library's distributions. One generator feeds all the vectors,
// so adding or reordering a draw changes every later pixel.
Source MakeSource(int width, std::uint32_t seed) {
    std::mt19937 random(seed);
    Source s{.width = width};
    const int n = width * kHeight;
    for (int i = 0; i < n; ++i) {
        s.bits.push_back(random() % 2);
        s.gray8.push_back(random() % 256);
        s.gray16.push_back(random() % 65536);
        for (int c = 0; c < 3; ++c) s.rgb.push_back(random() % 256);
        const int a = random() % 4;
        // The last branch yields 1..254, never the two extremes. It alone draws a second number,
        // so pixels use up differing amounts of the random stream.
        s.alpha.push_back(a == 0 ? 0 : a == 1 ? 255 : 1 + random() % 254);
        s.index2.push_back(random() % 2);
        s.index16.push_back(random() % 16);
    }
    return s;
}

// What the program is to make of a picture: its levels, then as one_bit.h says.
int Luma(int r, int g, int b) { return (19595 * r + 38470 * g + 7471 * b + 32768) >> 16; }
// Lays the level over white, with 127 added to round to nearest. Alpha 0 gives 255 whatever the
// level, alpha 255 gives the level back, and level 0 at alpha 128 gives 32512 / 255 = 127.
int Mix(int level, int alpha) { return (level * alpha + 255 * (255 - alpha) + 127) / 255; }

// Needs at least one level, since the set's first element is read.
std::vector<bool> Expected(const std::vector<int>& levels, int width) {
    const std::set<int> distinct(levels.begin(), levels.end());
    if (distinct.size() > 2) return test::Diffuse(levels, width, kHeight, test::Diffusion::kAtkinson);
    // The set is sorted, so its first element is the darker level: of 40 and 204, 40 becomes
    // black. A picture of one level is all black below 128; otherwise -1 matches no level and it
    // is all white.
    const int black = distinct.size() == 2 ? *distinct.begin() : (*distinct.begin() < 128 ? *distinct.begin() : -1);
    std::vector<bool> out;
    for (int v : levels) out.push_back(v == black);
    return out;
}

enum class Levels { kBits, kGray8, kGray16, kRgb, kRgba, kPalette2, kPalette16 };

// Brings each kind of pixel to the 0..255 scale, 0 black, that Expected takes.
std::vector<int> LevelsOf(const Source& s, Levels kind) {
    std::vector<int> v;
    for (int i = 0; i < s.width * kHeight; ++i) {
        const int* c = &s.rgb[3 * i];
        switch (kind) {
            case Levels::kBits: v.push_back(s.bits[i] ? 0 : 255); break;
            case Levels::kGray8: v.push_back(s.gray8[i]); break;
            // Scales with rounding to nearest: 128 becomes 0, 129 becomes 1 and 65535 becomes 255.
            // The largest product, 65535 * 255, still fits an int.
            case Levels::kGray16: v.push_back((s.gray16[i] * 255 + 32767) / 65535); break;
            case Levels::kRgb: v.push_back(Luma(c[0], c[1], c[2])); break;
            case Levels::kRgba: v.push_back(Mix(Luma(c[0], c[1], c[2]), s.alpha[i])); break;
            case Levels::kPalette2: {
                const int* p = kPalette2[s.index2[i]];
                v.push_back(Luma(p[0], p[1], p[2]));
                break;
            }
            case Levels::kPalette16: {
                const int k = s.index16[i];
                v.push_back(Luma(Palette16(k, 0), Palette16(k, 1), Palette16(k, 2)));
                break;
            }
        }
    }
    return v;
}

// The kinds of file, each with the writer that makes it and the pixels it holds.
const struct Kind {
    // Lower case as the scripts write it; DosName makes the form used on drive C and in the
    // dialog.
    const char* file;
    Levels levels;
} kKinds[] = {
    {"p1.png", Levels::kBits},         {"p8.png", Levels::kGray8},       {"p16.png", Levels::kGray16},
    {"pp2.png", Levels::kPalette2},    {"pp16.png", Levels::kPalette16}, {"prgb.png", Levels::kRgb},
    {"prgba.png", Levels::kRgba},      {"p.pbm", Levels::kBits},         {"p.pgm", Levels::kGray8},
    {"p.ppm", Levels::kRgb},           {"n1.png", Levels::kBits},        {"n16.png", Levels::kGray16},
    {"ni8.png", Levels::kGray8},       {"ni1.png", Levels::kBits},       {"nirgb.png", Levels::kRgb},
    {"nplain.pbm", Levels::kBits},     {"nplain.pgm", Levels::kGray8},   {"nplain.ppm", Levels::kRgb},
    {"n16plain.pgm", Levels::kGray16}, {"mi8.png", Levels::kGray8},      {"mirgba.png", Levels::kRgba},
    {"mplain.pgm", Levels::kGray8},    {"m1.png", Levels::kBits},
};

// For P4 the samples are 1 for black and maxValue is not used, as that format has no such line.
// For P6 the samples come three to a pixel.
std::string Netpbm(const std::string& magic, int width, int maxValue, const std::vector<int>& samples) {
    std::string bytes = magic + "\n" + std::to_string(width) + " " + std::to_string(kHeight) + "\n";
    if (magic == "P4") {
        for (int y = 0; y < kHeight; ++y) {
            // Each row starts on a fresh byte, the leftmost pixel in the high bit and the spare
            // bits zero. Width 99 takes 13 bytes, and pixel 9 sets 0x40 in byte 1.
            std::string row((width + 7) / 8, '\0');
            for (int x = 0; x < width; ++x)
                if (samples[y * width + x]) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            bytes += row;
        }
        return bytes;
    }
    bytes += std::to_string(maxValue) + "\n";
    for (int v : samples) {
        // Above 255 netpbm stores two bytes a sample, high byte first.
        if (maxValue > 255) bytes += static_cast<char>(v >> 8);
        bytes += static_cast<char>(v);
    }
    return bytes;
}

// Keeps only the low eight bits, so values must be 0..255. There is no header; the Pillow script
// gets the size from its arguments.
std::string Raw(const std::vector<int>& values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// Pillow makes its kinds from the masters and raw pixels; netpbm and ImageMagick
// from the masters and Pillow's files.
constexpr const char* kPillow = R"(
import sys
from PIL import Image
w, h = int(sys.argv[1]), int(sys.argv[2])
Image.open('bits.pbm').save('p1.png')
Image.open('bits.pbm').save('p.pbm')
Image.open('gray8.pgm').save('p8.png')
Image.open('gray8.pgm').save('p.pgm')
Image.open('rgb.ppm').save('prgb.png')
Image.open('rgb.ppm').save('p.ppm')
g = open('gray16.raw', 'rb').read()
Image.frombytes('I;16', (w, h), bytes(g[i ^ 1] for i in range(len(g)))).save('p16.png')
rgb = Image.open('rgb.ppm')
rgba = rgb.copy()
rgba.putalpha(Image.frombytes('L', (w, h), open('alpha.raw', 'rb').read()))
rgba.save('prgba.png')
p2 = Image.frombytes('P', (w, h), open('index2.raw', 'rb').read())
p2.putpalette([40, 40, 40, 220, 200, 180])
p2.save('pp2.png')
p16 = Image.frombytes('P', (w, h), open('index16.raw', 'rb').read())
p16.putpalette([(i * 53 + c * 97) % 256 for i in range(16) for c in range(3)])
p16.save('pp16.png')
)";

// Without set -e only the last command's status would reach the check in WriteKinds. The messages
// of pnmtopng are dropped, so its failure shows as a status alone.
constexpr const char* kOthers = R"(set -e
pnmtopng bits.pbm > n1.png 2>/dev/null
pnmtopng gray16.pgm > n16.png 2>/dev/null
pnmtopng -interlace gray8.pgm > ni8.png 2>/dev/null
pnmtopng -interlace bits.pbm > ni1.png 2>/dev/null
pnmtopng -interlace rgb.ppm > nirgb.png 2>/dev/null
pnmtoplainpnm bits.pbm > nplain.pbm
pnmtoplainpnm gray8.pgm > nplain.pgm
pnmtoplainpnm rgb.ppm > nplain.ppm
pnmtoplainpnm gray16.pgm > n16plain.pgm
/usr/bin/convert p8.png -interlace PNG mi8.png
/usr/bin/convert prgba.png -interlace PNG mirgba.png
/usr/bin/convert p.pgm -compress none mplain.pgm
/usr/bin/convert bits.pbm m1.png
)";

// The order matters: masters first, then Pillow, then the shell script, which reads p8.png,
// prgba.png and p.pgm from Pillow. A failed ASSERT leaves only this function, and the calling test
// goes on.
void WriteKinds(const std::filesystem::path& dir, const Source& s) {
    test::WriteFile(dir / "bits.pbm", Netpbm("P4", s.width, 1, s.bits));
    test::WriteFile(dir / "gray8.pgm", Netpbm("P5", s.width, 255, s.gray8));
    test::WriteFile(dir / "gray16.pgm", Netpbm("P5", s.width, 65535, s.gray16));
    test::WriteFile(dir / "rgb.ppm", Netpbm("P6", s.width, 255, s.rgb));
    // High byte first, as in the PGM; the Pillow script swaps each pair with i ^ 1, because its
    // I;16 mode wants the low byte first.
    std::string gray16;
    for (int v : s.gray16) gray16 += {static_cast<char>(v >> 8), static_cast<char>(v)};
    test::WriteFile(dir / "gray16.raw", gray16);
    test::WriteFile(dir / "alpha.raw", Raw(s.alpha));
    test::WriteFile(dir / "index2.raw", Raw(s.index2));
    test::WriteFile(dir / "index16.raw", Raw(s.index16));
    const auto pillow = test::RunCommand(
        {"/usr/bin/python3", "-c", kPillow, std::to_string(s.width), std::to_string(kHeight)}, {}, dir);
    ASSERT_EQ(pillow.status, 0) << pillow.err;
    const auto others = test::RunCommand({"sh", "-c", kOthers}, {}, dir);
    ASSERT_EQ(others.status, 0) << others.err;
}

std::string DosName(const char* file) {
    std::string name = file;
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    return name;
}

TEST(PictureInterop, EveryKindReadsAsItsLevelsSay) {
    test::TestMachine machine;
    test::TestDrives drives;
    // Widths below, at and off a multiple of eight exercise row padding. At width 1 some passes of
    // an interlaced PNG hold no pixels, and nine rows reach past its block of eight.
    for (int width : {1, 2, 7, 16, 99, 333, 640}) {
        const Source source = MakeSource(width, static_cast<std::uint32_t>(width));
        WriteKinds(drives.c(), source);
        for (const Kind& kind : kKinds) {
            const std::string what = std::string(kind.file) + " width " + std::to_string(width);
            // Neither 0 nor 1, so a flag left unset fails the check below.
            u8 converted = 9;
            u16 error = 0;
            Bitmap* b = ReadPictureFile(("C:\\" + DosName(kind.file)).c_str(), &converted, &error);
            ASSERT_EQ(error, 0) << what;
            ASSERT_NE(b, nullptr) << what;
            ASSERT_EQ(BitmapWidth(b), width) << what;
            ASSERT_EQ(BitmapHeight(b), kHeight) << what;
            const auto levels = LevelsOf(source, kind.levels);
            const auto want = Expected(levels, width);
            // Counting gives one failure a picture instead of one a pixel.
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < width; ++x) wrong += test::BitmapBlack(b, x, y) != want[y * width + x];
            EXPECT_EQ(wrong, 0) << what;
            // A copy, not the file's own picture: shades, or transparency.
            const bool shades = std::set<int>(levels.begin(), levels.end()).size() > 2;
            // Judged by kind, not by levels: an RGBA picture counts as converted even if only two
            // levels remain.
            const bool transparent = kind.levels == Levels::kRgba;
            EXPECT_EQ(converted, shades || transparent ? 1 : 0) << what;
            u16 freed = 0;
            BitmapFree(b, &freed);
        }
    }
}

// The same files in the real program: the first as its argument, each other
// chosen in the Open dialog, the screen shot after each.
TEST(PictureInterop, TheProgramOpensEveryKindFromTheCommandLineAndTheDialog) {
    test::TempDir dir;
    const int width = 99;
    const Source source = MakeSource(width, 4242);
    WriteKinds(dir.path(), source);
    std::string script = "shot shot0.pbm\n";
    // Starts at 1 because the first kind is the program's argument and already in shot0; shot k
    // belongs to kKinds[k].
    for (std::size_t k = 1; k < std::size(kKinds); ++k)
        script += Choose(kFileX, kOpenItem) + "type " + DosName(kKinds[k].file) + "\nkey Enter\nshot shot" +
                  std::to_string(k) + ".pbm\n";
    const auto r = test::RunVelumark({.script = script + "key Alt-X\n", .args = {kKinds[0].file}, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
        const auto shot = test::ReadPbm(dir.path() / ("shot" + std::to_string(k) + ".pbm"));
        ASSERT_TRUE(shot) << kKinds[k].file;
        const auto want = Expected(LevelsOf(source, kKinds[k].levels), width);
        int wrong = 0;
        // The picture's top left pixel lies at kViewX, kViewY on the screen, and only the
        // picture's own area is compared.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x) wrong += shot->Black(kViewX + x, kViewY + y) != want[y * width + x];
        EXPECT_EQ(wrong, 0) << kKinds[k].file;
    }
}

TEST(PictureInterop, TheDitherSettingChoosesFloydAndSteinberg) {
    test::TempDir dir;
    const int width = 99;
    const Source source = MakeSource(width, 77);
    // One gray master is enough here, so neither Pillow nor the shell script is run.
    test::WriteFile(dir.path() / "gray8.pgm", Netpbm("P5", width, 255, source.gray8));
    const auto r = test::RunVelumark({.script = "shot shot.pbm\nkey Alt-X\n",
                                      .args = {"gray8.pgm"},
                                      .env = {{"STYLINK_DITHER", "floyd-steinberg"}},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto shot = test::ReadPbm(dir.path() / "shot.pbm");
    ASSERT_TRUE(shot);
    // Calls Diffuse directly, since Expected uses Atkinson, and gray8 samples are already levels.
    const auto want = test::Diffuse(source.gray8, width, kHeight, test::Diffusion::kFloydSteinberg);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) wrong += shot->Black(kViewX + x, kViewY + y) != want[y * width + x];
    EXPECT_EQ(wrong, 0);
}

}  // namespace
