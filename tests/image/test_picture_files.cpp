// PNG and netpbm files the program writes, read by pngcheck and Pillow; broken
// and hostile files refused with a clear error; Save of a picture from a PNG file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "src/image/pcx.h"
#include "src/image/picture_file.h"
#include "tests/support/bitmaps.h"
#include "tests/support/drives.h"
#include "tests/support/files.h"
#include "tests/support/machine.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// The CRC-32 that PNG uses, worked out bit by bit with the reflected polynomial: it starts with
// all ones and is complemented at the end. The loop takes unsigned chars because a negative char
// would spread its sign into the upper 24 bits.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// PNG stores numbers with the high byte first: 65535 becomes 00 00 ff ff.
std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The offset of the chunk of `type` in a PNG file: its length field.
std::size_t ChunkAt(const std::string& png, const char* type) { return png.find(type) - 4; }

// The chunk at `at` with its CRC made right for what it holds now.
void FixCrc(std::string* png, std::size_t at) {
    // The casts to unsigned bytes keep a byte of 0x80 or more from turning negative and spoiling
    // the sum.
    const std::uint32_t length =
        static_cast<std::uint8_t>((*png)[at]) << 24 | static_cast<std::uint8_t>((*png)[at + 1]) << 16 |
        static_cast<std::uint8_t>((*png)[at + 2]) << 8 | static_cast<std::uint8_t>((*png)[at + 3]);
    // A chunk is a length of 4 bytes, a type of 4, the data and the CRC, which covers type and
    // data but not the length. For a header of 13 data bytes it is taken over 17 bytes from at + 4
    // and stored at at + 21. The length field must be right before the call, as it decides where
    // the CRC goes.
    png->replace(at + 8 + length, 4, Be32(Crc(png->substr(at + 4, 4 + length))));
}

struct PictureFiles : ::testing::Test {
    test::TestMachine machine;
    test::TestDrives drives;

    // A gray PNG of 40 x 30 written by Pillow.
    std::string PillowPng() {
        // The 256 shades five times over make 1280 bytes, enough for the 1200 pixels, so the
        // picture has many gray levels.
        const auto r = test::RunCommand({"/usr/bin/python3", "-c",
                                         "from PIL import Image\n"
                                         "Image.frombytes('L', (40, 30), bytes(range(256)) * 5)"
                                         ".crop((0, 0, 40, 30)).save('gray.png')"},
                                        {}, drives.c());
        EXPECT_EQ(r.status, 0) << r.err;
        return test::ReadFile(drives.c() / "gray.png");
    }

    // Returns the code that reading these bytes gives, and checks on the way that a bitmap comes
    // back exactly when there is no error. The name ends in .bin, so the kind of file has to be
    // found from its contents. Freeing uses a code of its own to leave the result alone.
    u16 ReadError(const std::string& bytes) {
        test::WriteFile(drives.c() / "bad.bin", bytes);
        u8 converted = 0;
        u16 error = 0;
        Bitmap* b = ReadPictureFile("C:\\BAD.BIN", &converted, &error);
        EXPECT_EQ(b == nullptr, error != 0);
        if (b != nullptr) {
            u16 freed = 0;
            BitmapFree(b, &freed);
        }
        return error;
    }
};

TEST_F(PictureFiles, BrokenFilesAreRefusedWithAClearError) {
    const std::string png = PillowPng();
    // The offsets below count on a file of some length; a failed Pillow run would give an empty
    // string.
    ASSERT_GT(png.size(), 100u);
    const std::size_t ihdr = ChunkAt(png, "IHDR"), idat = ChunkAt(png, "IDAT");
    std::string badIdatCrc = png, badIhdrCrc = png, damagedData = png, longChunk = png, huge = png;
    badIdatCrc[png.find("IEND") - 5] ^= 1;  // the last byte of the IDAT chunk's CRC
    // 8 bytes of length and type, 13 of header data, then the last of the four CRC bytes.
    badIhdrCrc[ihdr + 8 + 13 + 3] ^= 1;
    // The CRC is made right again after the damage, so that the check of the CRC passes and the
    // fault is left for the inflating to find.
    damagedData[idat + 8 + 5] ^= 0x55;
    FixCrc(&damagedData, idat);
    // The length is close to 2 GiB, far past the end of the file. There is no place for a matching
    // CRC, so none is made.
    longChunk.replace(idat, 4, Be32(0x7FFFFF00));
    // Width and height are the first eight bytes of the header's data. With the CRC renewed, the
    // size is the one thing wrong with this header.
    huge.replace(ihdr + 8, 8, Be32(65535) + Be32(65535));
    FixCrc(&huge, ihdr);

    // Some samples are chosen to look right once they are cut down: 266 kept in a byte is 10,
    // which equals its maxval, and 65936 kept in two bytes is 400, below 1000. A reader has to
    // compare before it narrows. The end chunk is 12 bytes, so the second case loses just that.
    // The text that is no picture is longer than the 128 bytes of a PCX header, so its length
    // alone does not rule it out.
    const struct {
        const char* what;
        std::string bytes;
        u16 error;
    } cases[] = {
        {"PNG cut in its data", png.substr(0, idat + 30), kErrDamagedPicture},
        {"PNG cut before its end chunk", png.substr(0, png.size() - 12), kErrDamagedPicture},
        {"PNG cut in its header", png.substr(0, ihdr + 10), kErrDamagedPicture},
        {"PNG data with a CRC that does not match", badIdatCrc, kErrDamagedPicture},
        {"PNG header with a CRC that does not match", badIhdrCrc, kErrDamagedPicture},
        {"PNG data that does not inflate", damagedData, kErrDamagedPicture},
        {"PNG chunk longer than the file", longChunk, kErrDamagedPicture},
        {"PNG of 65535 x 65535", huge, kErrPictureTooLarge},
        {"PPM of maxval 0", "P6\n2 2\n0\n" + std::string(12, '\0'), kErrDamagedPicture},
        {"PGM of maxval 70000", "P5\n2 2\n70000\n" + std::string(8, '\0'), kErrDamagedPicture},
        {"PGM with a sample above its maxval", "P2\n2 1\n10\n5 11\n", kErrDamagedPicture},
        {"PGM with a sample too large for a byte", "P2\n1 1\n10\n266\n", kErrDamagedPicture},
        {"PGM with a sample too large for two bytes", "P2\n1 1\n1000\n65936\n", kErrDamagedPicture},
        {"raw PGM with a sample above its maxval", "P5\n2 1\n10\n\x05\x0b", kErrDamagedPicture},
        {"PPM cut in its raster", "P6\n4 4\n255\n" + std::string(10, 'x'), kErrDamagedPicture},
        {"plain PBM cut in its raster", "P1\n4 4\n0101\n1", kErrDamagedPicture},
        {"PGM whose header runs past the end", "P5\n10 10", kErrDamagedPicture},
        {"PBM whose header runs past the end", "P4\n8", kErrDamagedPicture},
        {"PBM of width 0", "P4\n0 5\n", kErrDamagedPicture},
        {"PGM with letters for its size", "P5\nten 10\n255\n", kErrDamagedPicture},
        {"PBM of 100000 x 100000", "P4\n100000 100000\n", kErrPictureTooLarge},
        {"no picture at all",
         "hello, this is no picture file of any kind, it only goes on and on" + std::string(100, '.'), kErrNotPcx},
        {"a file shorter than any header", "P", kErrNotPcx},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.bytes), c.error) << c.what;
    // The control: the unchanged file reads under the same name, so the refusals above come from
    // the changes made to it.
    EXPECT_EQ(ReadError(png), 0) << "the file they were made from reads";
}

// A plain PGM of a maxval of its own, and comments wherever blanks may be.
TEST_F(PictureFiles, NetpbmSamplesScaleByTheirMaxval) {
    // The comment after the 3 touches the digit, so it has to end the number as a blank would. The
    // header then reads 3 x 1 with maxval 1000, and the samples 0, 1000, 0 are black, white,
    // black.
    test::WriteFile(drives.c() / "few.pgm", "P2 # two levels of a maxval of 1000\n3#x\n1 1000 # size\n0 1000 0\n");
    // Starts at a value that is not expected, so the 0 checked below must have been set by the
    // call.
    u8 converted = 9;
    u16 error = 0;
    Bitmap* b = ReadPictureFile("C:\\FEW.PGM", &converted, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(converted, 0) << "two levels";
    EXPECT_TRUE(test::BitmapBlack(b, 0, 0));
    EXPECT_FALSE(test::BitmapBlack(b, 1, 0));
    EXPECT_TRUE(test::BitmapBlack(b, 2, 0));
    u16 freed = 0;
    BitmapFree(b, &freed);
}

TEST_F(PictureFiles, WrittenPngAndPbmFilesReadBackEverywhereWithTheirPixels) {
    // The script is followed by the names of the files, added as they are written, and one run
    // prints them all in that order.
    std::vector<std::string> pillow = {
        "/usr/bin/python3", "-c",
        "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n    im = Image.open(f)\n"
        "    print(f, im.mode, im.size[0], im.size[1])\n"
        "    for y in range(im.size[1]): print(''.join('0' if im.getpixel((x, y)) == 0 else '1' for x in "
        "range(im.size[0])))"};
    std::vector<Bitmap*> pictures;
    const int widths[] = {1, 7, 8, 9, 16, 99, 640};
    for (int width : widths) {
        u16 error = 0;
        Bitmap* b = BitmapCreate(static_cast<u16>(width), 5, 0, &error);
        test::FillRandom(b, static_cast<std::uint32_t>(width));
        pictures.push_back(b);
        // The extension chooses what is written, and the same bitmap goes into the three files, so
        // one comparison serves them all.
        for (const char* extension : {"png", "pbm", "ppm"}) {
            const std::string name = "w" + std::to_string(width) + "." + extension;
            WritePicture(("C:\\" + name).c_str(), b, &error);
            ASSERT_EQ(error, 0) << name;
            pillow.push_back(name);
            // And back in the program: the same picture, its own.
            u8 converted = 9;
            Bitmap* back = ReadPictureFile(("C:\\" + name).c_str(), &converted, &error);
            ASSERT_EQ(error, 0) << name;
            EXPECT_EQ(converted, 0) << name;
            // The whole data is compared, including the unused bits and rows beyond the 5 of the
            // picture, so these have to come back as they were too.
            EXPECT_EQ(std::string(BitmapData(back), BitmapData(back) + BitmapDataSize(back)),
                      std::string(BitmapData(b), BitmapData(b) + BitmapDataSize(b)))
                << name;
            u16 freed = 0;
            BitmapFree(back, &freed);
        }
        const std::string png = test::ReadFile(drives.c() / ("w" + std::to_string(width) + ".png"));
        // Eight bytes of signature, eight of length and type and eight of width and height come
        // first, which puts the bit depth at 24 and the colour type at 25.
        EXPECT_EQ(png[24], 1) << "1 bit";
        EXPECT_EQ(png[25], 0) << "gray";
        // pngcheck reads the file on its own, so an error that the program's writer and reader
        // share would still be seen.
        const auto check = test::RunCommand({"pngcheck", "-q", "w" + std::to_string(width) + ".png"}, {}, drives.c());
        EXPECT_EQ(check.status, 0) << width << ": " << check.out << check.err;
    }
    // Pillow prints each file's kind and pixels, 0 for black, a row a line: the
    // netpbm name ".ppm" holds a PBM too.
    const auto r = test::RunCommand(pillow, {}, drives.c());
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected text is built in the order in which the names were added. Pillow's mode 1 is a
    // two-level picture, so the line for the narrowest PNG reads "w1.png 1 1 5".
    std::string want;
    std::size_t i = 0;
    for (int width : widths) {
        for (const char* extension : {"png", "pbm", "ppm"}) {
            want += "w" + std::to_string(width) + "." + extension + " 1 " + std::to_string(width) + " 5\n";
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < width; ++x) want += test::BitmapBlack(pictures[i], x, y) ? '0' : '1';
                want += '\n';
            }
        }
        // The index moves on once per width, not per file, since three files share a picture.
        ++i;
    }
    EXPECT_EQ(r.out, want);
}

}  // namespace

namespace {

// A PNG of width x height gray pixels, all black, its bytes made here: 8000 x
// 8000 inflate to 64 MB from about 62 KB.
void WriteBlackPng(const std::filesystem::path& dir, const char* name, int width, int height) {
    // Each row is a filter byte of 0 and one zero byte per pixel, hence w + 1 bytes, and gray 0 is
    // black. Rows are compressed one at a time, so Python does not hold the whole picture either.
    const auto r = test::RunCommand({"/usr/bin/python3", "-c",
                                     "import zlib, struct\n"
                                     "def chunk(t, d): return struct.pack('>I', len(d)) + t + d + "
                                     "struct.pack('>I', zlib.crc32(t + d))\n"
                                     "import sys\n"
                                     "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
                                     "c = zlib.compressobj(9)\n"
                                     "data = b''.join(c.compress(b'\\0' * (w + 1)) for _ in range(h)) + c.flush()\n"
                                     "open(sys.argv[1], 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', "
                                     "struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0)) + chunk(b'IDAT', data) + "
                                     "chunk(b'IEND', b''))\n",
                                     name, std::to_string(width), std::to_string(height)},
                                    {}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
}

// The program under a limit of its address space far below what the whole
// picture would take, where the sanitizers, which reserve terabytes of it for
// their own bookkeeping, do not run.
test::RunResult RunWithLittleMemory(const std::filesystem::path& dir, const std::string& script,
                                    const std::string& picture) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    const std::string limit = "";
#else
    // The shell counts in units of 1024 bytes, so this is 48 MiB for the whole address space, less
    // than the 64 MB that the 8000 x 8000 picture inflates to.
    const std::string limit = "ulimit -v 49152; ";
#endif
#else
    const std::string limit = "ulimit -v 49152; ";
#endif
    // The shell sets the limit on itself and then becomes the program through exec, so the limit
    // holds for the program and the exit status is the program's own. After -c and its command the
    // next argument is $0, the binary, and the rest is "$@", the picture; the quotes keep paths
    // with blanks whole.
    return test::RunVelumark({.script = script,
                              .args = {"-c", limit + "exec \"$0\" \"$@\"", VELUMARK_BINARY, picture},
                              .cwd = dir,
                              .binary = "sh"});
}

TEST(HostilePictures, ADecompressionBombIsReadRowByRowAndScaledInBoundedMemory) {
    test::TempDir dir;
    WriteBlackPng(dir.path(), "bomb.png", 8000, 8000);
    const auto r = RunWithLittleMemory(dir.path(), "shot shot.pbm\nkey Alt-X\n", "bomb.png");
    // A program that held the inflated picture in one piece could not get the memory; a normal end
    // shows that it worked within the limit.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto shot = test::ReadPbm(dir.path() / "shot.pbm");
    ASSERT_TRUE(shot);
    // 720 x 720, all black, fills the view.
    EXPECT_EQ(shot->CountBlack(kViewX, kViewY, 500, 280), 500 * 280);
}

// The file's data would inflate to 4 GiB: the header alone refuses it.
TEST(HostilePictures, AHeaderOf65535By65535IsRefusedBeforeItsData) {
    test::TempDir dir;
    // The data stays that of a 16 x 16 picture. Only the header claims the huge size, and its
    // renewed CRC leaves the size as the reason to refuse it.
    WriteBlackPng(dir.path(), "small.png", 16, 16);
    std::string png = test::ReadFile(dir.path() / "small.png");
    const std::size_t ihdr = ChunkAt(png, "IHDR");
    png.replace(ihdr + 8, 8, Be32(65535) + Be32(65535));
    FixCrc(&png, ihdr);
    test::WriteFile(dir.path() / "huge.png", png);
    // Enter answers the error's box first, so that the shot shows the canvas and not the box.
    const auto r = RunWithLittleMemory(dir.path(), "key Enter\nshot shot.pbm\nkey Alt-X\n", "huge.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "stylink: box \"Error 9026: Loading Canvas\" [CONTINUE|EXIT] -> 1\n");
    const auto shot = test::ReadPbm(dir.path() / "shot.pbm");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->CountBlack(kViewX, kViewY, 500, 280), 0) << "a blank canvas";
}

// Save keeps a two-level PNG a PNG; a picture made 1-bit from shades goes through
// Save As, so the file it came from stays as it was.
TEST(SavingPictures, SaveWritesAPngBackButAskForANameForACopyOfShades) {
    test::TempDir dir;
    // 64 x 48 is 3072 pixels, the 256 shades twelve times over. The second file comes from the
    // same picture cut at 99: shades up to 99 become black and the others white.
    const auto r = test::RunCommand({"/usr/bin/python3", "-c",
                                     "from PIL import Image\n"
                                     "g = Image.frombytes('L', (64, 48), bytes(range(256)) * 12)\n"
                                     "g.save('gray.png')\n"
                                     "g.point(lambda v: 255 if v > 99 else 0).convert('1').save('bw.png')\n"},
                                    {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string gray = test::ReadFile(dir.path() / "gray.png"), bw = test::ReadFile(dir.path() / "bw.png");
    // A level stroke of 50 pixels; its ends at 60 across and 40 down stay inside the 64 x 48
    // picture, which begins at the view's corner.
    const std::string stroke = "drag " + std::to_string(kViewX + 10) + " " + std::to_string(kViewY + 40) + " " +
                               std::to_string(kViewX + 60) + " " + std::to_string(kViewY + 40) + "\n";

    auto two = test::RunVelumark(
        {.script = stroke + "key Alt-S\nshot shot.pbm\nkey Alt-X\n", .args = {"bw.png"}, .cwd = dir.path()});
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.err, "");
    const std::string saved = test::ReadFile(dir.path() / "bw.png");
    EXPECT_NE(saved, bw) << "written again";
    // The signature's first byte is 0x89, and the three after it spell PNG.
    EXPECT_EQ(saved.substr(1, 3), "PNG");
    u8 converted = 9;
    {
        // The saved file is read here in the test's own process, which needs a machine and drives
        // of its own; the block ends them before the program runs again.
        test::TestMachine machine;
        test::TestDrives drives;
        test::WriteFile(drives.c() / "bw.png", saved);
        u16 error = 0;
        Bitmap* b = ReadPictureFile("C:\\BW.PNG", &converted, &error);
        ASSERT_EQ(error, 0);
        const auto shot = test::ReadPbm(dir.path() / "shot.pbm");
        ASSERT_TRUE(shot);
        int wrong = 0;
        // The shot is of the whole screen, so picture pixel 0,0 is at the view's corner.
        // Mismatches are counted, which gives one failure with a number in place of up to 3072.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) wrong += test::BitmapBlack(b, x, y) != shot->Black(kViewX + x, kViewY + y);
        EXPECT_EQ(wrong, 0) << "the file holds the picture with its stroke";
        u16 freed = 0;
        BitmapFree(b, &freed);
    }

    // Save opens Save As for the copy, from the command line or Open; the second
    // Save writes the chosen name.
    const struct {
        // The two ways differ in how the gray file is opened: as an argument, or through the menu
        // at the start of the script. What follows is the same for both.
        const char* how;
        std::vector<std::string> args;
        std::string open;
    } ways[] = {
        {"command line", {"gray.png"}, ""},
        {"Open", {}, Choose(kFileX, kOpenItem) + "type GRAY.PNG\nkey Enter\n"},
    };
    for (const auto& way : ways) {
        // The copy from the way before must go, or its bytes could stand in for a save that did
        // not happen.
        std::filesystem::remove(dir.path() / "copy.png");
        // After the first Alt-S the script types a name. After the second stroke Alt-S is followed
        // directly by Alt-X: by then the picture has the name COPY.PNG and no question is due.
        auto copy = test::RunVelumark(
            {.script = way.open + stroke + "key Alt-S\ntype COPY.PNG\nkey Enter\n" + stroke + "key Alt-S\nkey Alt-X\n",
             .args = way.args,
             .cwd = dir.path()});
        EXPECT_EQ(copy.status, 0) << way.how << copy.err;
        EXPECT_EQ(copy.err, "") << way.how;
        // Checked after both saves, so neither may have touched the gray file.
        EXPECT_EQ(test::ReadFile(dir.path() / "gray.png"), gray) << way.how << ": the file of shades is as it was";
        EXPECT_EQ(test::ReadFile(dir.path() / "copy.png").substr(1, 3), "PNG") << way.how;
    }
}

}  // namespace

namespace {

// A broken file chosen in Open: the error's box, and the picture, its title and
// its name as they were, so that Save writes the picture where it came from.
TEST(BrokenPictures, OpenOfABrokenFileKeepsThePictureAndItsName) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    // A whole file is made first and then broken in two ways: cut in half, and with one bit
    // changed in the last CRC byte of the data chunk, the byte just before the end chunk's length.
    WriteBlackPng(dir.path(), "whole.png", 20, 20);
    const std::string whole = test::ReadFile(dir.path() / "whole.png");
    std::string badCrc = whole;
    badCrc[badCrc.find("IEND") - 5] ^= 1;
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"CUT.PNG", whole.substr(0, whole.size() / 2)},
        {"CRC.PNG", badCrc},
        {"ZERO.PPM", "P6\n2 2\n0\n" + std::string(12, '\0')},
        {"SHORT.PGM", "P5\n640 400"},
    };
    std::string script = "shot before.pbm\n";
    std::string boxes;
    // One script opens the broken files one after the other in a single run, so a refusal that
    // left something behind would show in the shots that follow.
    for (const auto& f : files) {
        std::string host = f.name;
        // The program is given the DOS name in capitals, while the file on the host and the shot
        // named after it are in small letters.
        std::transform(host.begin(), host.end(), host.begin(), ::tolower);
        test::WriteFile(dir.path() / host, f.bytes);
        // The first Enter accepts the typed name and the second answers the error's box, so the
        // shot is taken with the box gone. Without the second, the keys of the next round would go
        // to the box.
        script += Choose(kFileX, kOpenItem) + "type " + f.name + "\nkey Enter\nkey Enter\nshot " + host + ".pbm\n";
        boxes += "stylink: box \"Error 9025: Handling menu events\" [CONTINUE|EXIT] -> 1\n";
    }
    // Kept to show that the final save changes it. The drag puts a change into the picture after
    // the last refusal, and Alt-S then has to write to noise.pcx, not to the name tried last.
    const std::string original = test::ReadFile(noise);
    const auto r = test::RunVelumark({.script = script + Drag({100, 100}, {150, 120}) + "key Alt-S\nkey Alt-X\n",
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    // One box for each broken file and nothing more: a failed save at the end would not go unseen.
    EXPECT_EQ(r.err, boxes);
    const auto before = test::ReadPbm(dir.path() / "before.pbm");
    ASSERT_TRUE(before);
    for (const auto& f : files) {
        std::string host = f.name;
        std::transform(host.begin(), host.end(), host.begin(), ::tolower);
        const auto after = test::ReadPbm(dir.path() / (host + ".pbm"));
        ASSERT_TRUE(after) << f.name;
        // The comparison covers the whole screen, so the title is checked along with the picture.
        EXPECT_EQ(after->rows, before->rows) << f.name << ": title and picture as they were";
        EXPECT_EQ(test::ReadFile(dir.path() / host), f.bytes) << f.name << " is left alone";
    }
    EXPECT_NE(test::ReadFile(noise), original) << "Save writes the picture's own file";
    // 10 is the first byte of a PCX file, so the save kept the kind of file the picture came from,
    // although the names tried in between were PNG, PPM and PGM.
    EXPECT_EQ(test::ReadFile(noise)[0], 10) << "still a PCX file";
}

}  // namespace
