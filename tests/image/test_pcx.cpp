// PCX files: the bytes we write, what we read from files of other shapes, hostile
// files, and saves that fail.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>

#include "host/dos/errors.h"
#include "host/dos/short_name.h"
#include "src/image/pcx.h"
#include "tests/support/bitmaps.h"
#include "tests/support/drives.h"
#include "tests/support/machine.h"
#include "tests/support/pcx_files.h"

namespace {

using namespace std::string_literals;

// Both sides of a file meet here: the code under test opens DOS paths on C:, while the helpers
// read and write the same files on the host under lower-case names. The machine is declared first,
// so it is set up before the drives and outlives them.
struct PcxTest : ::testing::Test {
    test::TestMachine machine;
    test::TestDrives drives;

    // Writes the bitmap to C:\NAME and returns the file's bytes.
    std::string Written(const Bitmap* b, const char* name = "OUT.PCX") {
        u16 error = 0;
        WritePcx(("C:\\"s + name).c_str(), b, &error);
        EXPECT_EQ(error, 0);
        return test::ReadFile(drives.c() / dos::LowerName(name));
    }
    // Reads the file with these bytes; null with *error set on failure.
    Bitmap* Read(const std::string& bytes, u16* error) {
        test::WriteFile(drives.c() / "in.pcx", bytes);
        *error = 0;
        // The name is fixed, so a call overwrites the file of the call before, and the last one
        // stays on the drive for a test to open again as C:\IN.PCX.
        return ReadPcx("C:\\IN.PCX", error);
    }
    Bitmap* New(u16 width, u16 height, u8 orientation = 0) {
        u16 error = 0;
        return BitmapCreate(width, height, orientation, &error);
    }
    // The bitmap's data in file order (byte k of the file's data is k XOR 1 here).
    static std::string FileOrder(const Bitmap* b) {
        std::string s(BitmapDataSize(b), '\0');
        // XOR 1 swaps the two bytes of a 16-bit word: file byte 0 sits at index 1 in memory, byte
        // 1 at index 0, byte 2 at index 3. Rows are whole words, so the index stays inside the
        // data.
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<char>(BitmapData(b)[k ^ 1]);
        return s;
    }
};

TEST_F(PcxTest, ABlankCanvasIsItsHeaderAndFourHundredShortLines) {
    const std::string file = Written(New(640, 400));
    // 128 bytes of header and 400 lines of 4 bytes: 128 + 1600 = 1728.
    ASSERT_EQ(file.size(), 1728u);
    std::string header(128, '\0');
    header.replace(0, 4, "\x0a\x05\x01\x01");
    // Words are stored low byte first: 7f 02 is 0x027F = 639.
    header.replace(8, 8, "\x7f\x02\x8f\x01\x80\x02\x90\x01"s);  // xmax 639, ymax 399, screen 640 x 400
    // The first palette entry is white and the second stays zero, which is black, so a 0 bit is a
    // white pixel and a blank canvas is all zero bytes.
    header.replace(16, 3, "\xff\xff\xff");
    header[65] = 1;
    header[66] = 80;
    // The whole header is compared, so a byte not set above has to be written as zero.
    EXPECT_EQ(file.substr(0, 128), header);
    std::string lines;
    // A count byte holds the run length in its low six bits, 63 at most. A row of 80 zero bytes
    // therefore takes two runs: 0xFF gives 63 and 0xD1 gives 17.
    for (int i = 0; i < 400; ++i) lines += "\xff\x00\xd1\x00"s;
    EXPECT_EQ(file.substr(128), lines);
}

TEST_F(PcxTest, RunsAndBytesThatLookLikeCounts) {
    // A byte of 0xC0 or more would be taken for a count, so even a single one goes out as a run of
    // one: c5 becomes c1 c5. Below that a single byte stands for itself, as the last 00 after bf
    // bf bf does, and two equal bytes already make a run. The literals hold zero bytes, so they
    // need the s suffix to keep their full length.
    const struct {
        std::string row;  // one stored row of 4 bytes, in file order
        std::string encoded;
    } cases[] = {
        {"\xc5\x00\x00\x00"s, "\xc1\xc5\xc3\x00"s},         {"\xc5\xc5\x00\x00"s, "\xc2\xc5\xc2\x00"s},
        {"\x01\x02\x03\x04"s, "\x01\x02\x03\x04"s},         {"\xff\xff\xff\xff"s, "\xc4\xff"s},
        {"\xc0\x3f\x3f\xc0"s, "\xc1\xc0\xc2\x3f\xc1\xc0"s}, {"\xbf\xbf\xbf\x00"s, "\xc3\xbf\x00"s},
    };
    for (const auto& c : cases) {
        // 32 pixels make a row of 4 bytes, and the height of 1 is stored as 8 rows, which is why
        // seven more lines follow the one under test.
        Bitmap* b = New(32, 1);
        for (int k = 0; k < 4; ++k) BitmapData(b)[k ^ 1] = static_cast<u8>(c.row[k]);
        std::string expected = c.encoded;
        for (int i = 1; i < 8; ++i) expected += "\xc4\x00"s;  // the padding rows, each its own line
        EXPECT_EQ(Written(b).substr(128), expected);
    }
}

TEST_F(PcxTest, WhatIsWrittenReadsBackTheSame) {
    // The sizes go from a single pixel to 816 rows, one below the height that another test sees
    // refused. Widths such as 17 and 100 leave unused bits at the end of a row, and the last two
    // cases have an orientation other than 0.
    const struct {
        u16 width, height;
        u8 orientation;
    } cases[] = {{1, 1, 0}, {100, 37, 0}, {640, 400, 0}, {640, 816, 0}, {17, 3, 0}, {100, 37, 1}, {1000, 3, 2}};
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        Bitmap* b = New(c.width, c.height, c.orientation);
        test::FillRandom(b, seed++);
        Written(b);
        u16 error = 0;
        Bitmap* back = ReadPcx("C:\\OUT.PCX", &error);
        ASSERT_NE(back, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(error, 0);
        // Bit 0 of the orientation means the stored rows run along the picture's height. The file
        // keeps no orientation, so the 100 x 37 picture with orientation 1 comes back 37 wide with
        // the same data.
        const bool turned = c.orientation & 1;
        EXPECT_EQ(BitmapWidth(back), turned ? c.height : c.width) << "the file holds the rows as stored";
        EXPECT_EQ(BitmapDataSize(back), BitmapDataSize(b));
        EXPECT_EQ(std::memcmp(BitmapData(back), BitmapData(b), BitmapDataSize(b)), 0) << c.width << "x" << c.height;
    }
}

TEST_F(PcxTest, APaletteWhoseFirstEntryIsBlackInvertsTheBits) {
    u16 error = 0;
    // 0f is a literal and c1 f0 a run of one, so the line decodes to 0f f0 and is inverted to f0
    // 0f. The data ends after this one line; the seven padding rows are not in the file and must
    // not turn black through the inversion.
    Bitmap* b = Read(test::PcxFile({.width = 16, .height = 1, .paletteRed = 0}, "\x0f\xc1\xf0"s), &error);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FileOrder(b).substr(0, 2), "\xf0\x0f"s);
    EXPECT_EQ(FileOrder(b).substr(2), std::string(14, '\0')) << "padding rows stay white";
}

TEST_F(PcxTest, VersionEncodingAndResolutionAreNotExamined) {
    Bitmap* b = New(100, 37);
    test::FillRandom(b, 9);
    const std::string file = Written(b);
    for (char version : {'\0', '\3'}) {
        std::string other = file;
        // The writer puts 5 and 1 into bytes 1 and 2. Other values there, and in the resolution
        // words at 12 to 15, must not change the decoded picture.
        other[1] = version;
        other[2] = 7;
        other[12] = other[13] = other[14] = other[15] = '\x55';
        u16 error = 0;
        Bitmap* back = Read(other, &error);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::memcmp(BitmapData(back), BitmapData(b), BitmapDataSize(b)), 0) << int{version};
    }
}

// Each line of the file starts a row, whatever its length.
TEST_F(PcxTest, LinesStartRowsWhateverTheirLength) {
    // Traced for the fourth case: c4 0f gives four bytes, three for the first line and one for the
    // second; c2 1e fills the second line up. At 20 pixels only the high four bits of the third
    // byte count, so 0f there becomes 00 and 1e becomes 10. In the last case ff ff is one run of
    // 63 bytes, far more than the line of 2 needs, and the surplus must not show in the padding
    // rows.
    const struct {
        const char* what;
        test::PcxHeader header;
        std::string encoded;
        std::string rows;  // the first rows, in file order
    } cases[] = {
        {"longer lines skip their extra bytes",
         {.width = 16, .height = 2, .bytesPerLine = 4},
         "\x11\x22\x33\x44\x55\x66\x77\x08"s,
         "\x11\x22\x55\x66"s},
        {"shorter lines leave the row's end white",
         {.width = 20, .height = 2, .bytesPerLine = 3},
         "\x11\x22\x30\x44\x55\x60"s,
         "\x11\x22\x30\x00\x44\x55\x60\x00"s},
        {"a run may go on into the next line",
         {.width = 16, .height = 2, .bytesPerLine = 3},
         "\xc5\xaa\x01"s,
         "\xaa\xaa\xaa\xaa"s},
        {"a long run fills the rest of a short row's line only",
         {.width = 20, .height = 2, .bytesPerLine = 3},
         "\xc4\x0f\xc2\x1e"s,
         "\x0f\x0f\x00\x00\x0f\x1e\x10\x00"s},
        {"bits beyond the width stay white", {.width = 10, .height = 1, .bytesPerLine = 2}, "\xff\xff"s, "\xff\xc0"s},
    };
    for (const auto& c : cases) {
        u16 error = 0;
        Bitmap* b = Read(test::PcxFile(c.header, c.encoded), &error);
        ASSERT_NE(b, nullptr) << c.what;
        EXPECT_EQ(error, 0) << c.what;
        const std::string got = FileOrder(b);
        EXPECT_EQ(got.substr(0, c.rows.size()), c.rows) << c.what;
        // The rest of the data is the padding rows, which have to be white whatever the runs
        // spilled into them.
        EXPECT_EQ(got.substr(c.rows.size()), std::string(got.size() - c.rows.size(), '\0')) << c.what;
    }
}

// What reading means, one decoded byte at a time: each file byte k of a line goes
// to byte k XOR 1 of its row while k < R, inverted for a black palette entry 0;
// rows past the height and bits past the width end up white.
std::string ReferenceRows(const test::PcxHeader& h, const std::string& encoded) {
    // Rows are rounded up to whole words and the height to a multiple of 8: 20 x 5 gives (20 + 15)
    // / 16 * 2 = 4 bytes and (5 + 7) / 8 * 8 = 8 rows.
    const int rowBytes = (h.width + 15) / 16 * 2, rows = (h.height + 7) / 8 * 8;
    std::string data(static_cast<std::size_t>(rowBytes) * rows, '\0');
    const u8 flip = h.paletteRed == 0 ? 0xFF : 0;
    std::size_t line = 0, col = 0;
    const auto store = [&](u8 value) {
        // Bytes past the last stored row are dropped, so a run may go beyond the end without
        // writing outside the data.
        if (line >= static_cast<std::size_t>(rows)) return;
        // A byte beyond the row is not stored but still counts towards the line below. With lines
        // of 4 and rows of 2 bytes, columns 2 and 3 are passed over and the next byte starts a new
        // row. The line length must be at least 1, or the column would never match it.
        if (col < static_cast<std::size_t>(rowBytes))
            data[line * rowBytes + (col ^ 1)] = static_cast<char>(value ^ flip);
        if (++col == static_cast<std::size_t>(h.bytesPerLine)) col = 0, ++line;
    };
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const u8 byte = static_cast<u8>(encoded[i]);
        // Values from 0xC0 up are counts and take the next byte as their value. A count of 0
        // stores nothing yet still uses up its value byte, and a count that is the file's last
        // byte has no value and stores nothing.
        if (byte < 0xC0) {
            store(byte);
        } else if (i + 1 < encoded.size()) {
            for (int n = byte & 0x3F; n > 0; --n) store(static_cast<u8>(encoded[i + 1]));
            ++i;
        }
    }
    // The unused bits are cleared after decoding, so it makes no difference what the file held
    // there or whether it was inverted. Bit 0x80 is the leftmost pixel of a byte, and the byte
    // index is swapped as in the store above.
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < 8 * rowBytes; ++x)
            if (r >= h.height || x >= h.width)
                data[r * rowBytes + ((x / 8) ^ 1)] &= static_cast<char>(~(0x80 >> (x % 8)));
    return data;
}

// Random pictures and encodings: lines longer, shorter and as long as the rows,
// runs across lines and past the end, counts of 0, literal bytes, files that end
// early, both palettes.
TEST_F(PcxTest, RandomFilesReadAsTheByteReferenceDecodes) {
    // The seed is fixed, so a failing case number can be run again. All values come from this one
    // generator in sequence: a draw added or moved changes the cases after it.
    std::mt19937 rng(25);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 400; ++n) {
        test::PcxHeader h{.width = in(1, 200), .height = in(1, 40)};
        const int rowBytes = (h.width + 15) / 16 * 2;
        // The line is between 1 byte and 5 bytes more than the row, so the cases cover both white
        // row ends and skipped bytes.
        h.bytesPerLine = std::max(1, rowBytes + in(-rowBytes, 5));
        h.paletteRed = in(0, 3) == 0 ? 0 : 255;
        // Enough decoded bytes for every line, a few lines short, or a little more.
        const int decoded = h.bytesPerLine * ((h.height + 7) / 8 * 8) + in(-h.bytesPerLine * 4, 8);
        std::string encoded;
        int have = 0;
        // The last run may overshoot the goal by up to 62 bytes, which makes runs past the end. A
        // count of 0 adds two bytes to the file and nothing to the decoded length.
        while (have < decoded) {
            if (in(0, 2) == 0) {
                const int count = in(0, 63);
                encoded += static_cast<char>(0xC0 | count);
                encoded += static_cast<char>(in(0, 255));
                have += count;
            } else {
                encoded += static_cast<char>(in(0, 0xBF));
                ++have;
            }
        }
        u16 error = 0;
        Bitmap* b = Read(test::PcxFile(h, encoded), &error);
        // Only the lines of the picture's own height are required. A height of 5 is stored as 8
        // rows, but a file with 5 full lines is whole, and the three rows after them may be
        // absent.
        if (have < h.bytesPerLine * h.height) {
            // Lines short: no whole picture, whatever of it was read.
            EXPECT_EQ(error, kErrShortRead) << n;
            if (b != nullptr) BitmapFree(b, &error);
            continue;
        }
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(error, 0) << n;
        const std::string expected = ReferenceRows(h, encoded);
        // The size is settled first, since the next comparison takes as many bytes from the bitmap
        // as the reference has. Both are in memory order, so no swap is needed.
        ASSERT_EQ(BitmapDataSize(b), expected.size()) << n;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(BitmapData(b)), expected.size()), expected)
            << "case " << n << ": " << h.width << "x" << h.height << " B " << h.bytesPerLine;
        BitmapFree(b, &error);
    }
}

TEST_F(PcxTest, TheEndComesEarlyOrARunGoesPastIt) {
    u16 error = 0;
    // The picture needs 32 bytes; the data gives a run of six and then a count without its value
    // byte.
    Bitmap* part = Read(test::PcxFile({.width = 16, .height = 16}, "\xc6\xff\xc1"s), &error);
    EXPECT_EQ(error, kErrShortRead) << "a file that ends before its last line is no whole picture";
    if (part != nullptr) BitmapFree(part, &error);
    error = 0;

    // 16 x 8 stores 16 bytes; the last run reaches 4 past the end and stores what fits.
    Bitmap* b =
        Read(test::PcxFile({.width = 16, .height = 8}, std::string(14, '\x01') + "\xc6\x3c"s + "\x01"s), &error);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FileOrder(b), std::string(14, '\x01') + "\x3c\x3c"s);
}

TEST_F(PcxTest, FilesThatAreNoPictures) {
    // kErrNotPcx stands for a header that is cut short or not that of a one-bit, one-plane PCX
    // file, kErrBitmapSize for a proper header whose corners give a size that cannot be used.
    // Height 817 is one more than the tallest picture the round trip test reads.
    const struct {
        const char* what;
        std::string bytes;
        u16 error;
    } cases[] = {
        {"empty", "", kErrNotPcx},
        {"shorter than a header", std::string(50, '\x0a'), kErrNotPcx},
        {"header cut short", test::PcxFile({}, "").substr(0, 127), kErrNotPcx},
        {"manufacturer", "\x0b" + test::PcxFile({}, "").substr(1), kErrNotPcx},
        {"eight bits", test::PcxFile({.bitsPerPixel = 8}, ""), kErrNotPcx},
        {"three planes", test::PcxFile({.planes = 3}, ""), kErrNotPcx},
        {"no bytes per line", test::PcxFile({.bytesPerLine = 0}, "\x01"), kErrNotPcx},
        {"xmax below xmin", test::PcxFile({.width = -5}, ""), kErrBitmapSize},
        {"empty picture", test::PcxFile({.width = 0}, ""), kErrBitmapSize},
        {"too large", test::PcxFile({.width = 640, .height = 817, .bytesPerLine = 80}, ""), kErrBitmapSize},
        {"absurd corners", test::PcxFile({.width = 30000, .height = 30000, .xmin = -20000, .ymin = 30000}, ""),
         kErrBitmapSize},
    };
    for (const auto& c : cases) {
        u16 error = 0;
        EXPECT_EQ(Read(c.bytes, &error), nullptr) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }

    u16 error = 0;
    EXPECT_EQ(ReadPcx("C:\\MISSING.PCX", &error), nullptr);
    EXPECT_EQ(error, dos::kErrFileNotFound);
    std::filesystem::create_directories(drives.c() / "dir.pcx");
    // The code has to be cleared between calls, because a read that starts with an error set does
    // nothing, as the last check here shows.
    error = 0;
    EXPECT_EQ(ReadPcx("C:\\DIR.PCX", &error), nullptr);
    EXPECT_EQ(error, dos::kErrAccessDenied);
    // IN.PCX still holds the last case of the table, which gives kErrBitmapSize when read. That 77
    // survives shows that the file was not looked at.
    error = 77;
    EXPECT_EQ(ReadPcx("C:\\IN.PCX", &error), nullptr) << "an error on entry reads nothing";
    EXPECT_EQ(error, 77);
}

TEST_F(PcxTest, FilesCutAnywhereEndWithACodeOrAPicture) {
    Bitmap* b = New(100, 37);
    test::FillRandom(b, 5);
    const std::string file = Written(b);
    // Cut in the header: no PCX file; cut before the last line ends: no whole
    // picture; cut only in what follows: the picture.
    bool whole = false;
    // The bound is inclusive, so the last pass reads the file uncut. The 37 picture lines are
    // followed by three padding lines, so the cuts inside those still read as a whole picture.
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        u16 error = 0;
        Bitmap* back = Read(file.substr(0, cut), &error);
        if (cut < 128) {
            EXPECT_EQ(back, nullptr);
            EXPECT_EQ(error, kErrNotPcx);
        } else if (error != 0) {
            // Once one length has read without an error, the longer ones must too.
            EXPECT_FALSE(whole) << cut << ": a longer file is still whole";
            EXPECT_EQ(error, kErrShortRead) << cut;
        } else {
            whole = true;
            EXPECT_NE(back, nullptr) << cut;
        }
        // A short read may return a part of the picture along with its error, so the bitmap is
        // freed by its pointer and not by the code.
        if (back != nullptr) BitmapFree(back, &error);
    }
    EXPECT_TRUE(whole) << "the whole file";
}

TEST_F(PcxTest, SavingReplacesTheFileUnderItsOwnName) {
    // The host name is too long for DOS and has a space and small letters. The program knows it as
    // MYPICT~1.PCX, and the save through that name must end in the long-named file.
    test::WriteFile(drives.c() / "pics" / "My Picture.pcx", "old");
    Bitmap* b = New(100, 37);
    test::FillRandom(b, 11);
    u16 error = 0;
    WritePcx("C:\\PICS\\MYPICT~1.PCX", b, &error);
    ASSERT_EQ(error, 0);
    const std::string file = test::ReadFile(drives.c() / "pics" / "My Picture.pcx");
    EXPECT_EQ(file.substr(0, 1), "\x0a");
    // One entry means that neither a temporary file nor a second file named by the short form is
    // left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.c() / "pics"), {}), 1) << "no file left over";
    Bitmap* back = ReadPcx("C:\\PICS\\MYPICT~1.PCX", &error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(BitmapData(back), BitmapData(b), BitmapDataSize(b)), 0);
}

// A save that fails leaves the old file byte for byte, and no new file beside it.
TEST_F(PcxTest, AFailedSaveLeavesTheOldFile) {
    const std::string old = "the picture saved before";
    const auto dir = drives.c() / "pics";
    const auto target = dir / "keep.pcx";
    Bitmap* b = New(640, 400);
    test::FillRandom(b, 13);
    // The cases below share one old file and this check: the expected code, the old bytes, and a
    // directory that still has a single entry.
    const auto check = [&](const char* what, u16 expected, u16 error) {
        EXPECT_EQ(error, expected) << what;
        EXPECT_EQ(test::ReadFile(target), old) << what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << what;
    };
    test::WriteFile(target, old);

    {  // The disk fills up: the host's file-size limit fails writes as a full disk does, for root too.
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the save can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered, so it can be raised again without privileges. The
        // picture has 32000 random bytes that hardly shrink as runs, so 5000 is reached in the
        // middle of the save.
        small.rlim_cur = 5000;
        setrlimit(RLIMIT_FSIZE, &small);
        u16 error = 0;
        WritePcx("C:\\PICS\\KEEP.PCX", b, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        check("disk full", dos::kErrDiskFull, error);
    }
    {
        // Root may write to a file of mode 0444, so when the tests run as root the refusal cannot
        // come from the host's permission check alone.
        chmod(target.c_str(), 0444);
        u16 error = 0;
        WritePcx("C:\\PICS\\KEEP.PCX", b, &error);
        check("read-only file", dos::kErrAccessDenied, error);
        chmod(target.c_str(), 0644);
    }
    {  // A directory we may not write to; root may write anywhere, so the save runs as nobody.
        std::filesystem::permissions(drives.c(), std::filesystem::perms::all);
        chmod(dir.c_str(), 0555);
        // The file itself is made writable for everyone, and the drive's directory opened above,
        // so that the refusal can only come from the directory of mode 0555.
        chmod(target.c_str(), 0666);
        const pid_t child = fork();
        if (child == 0) {
            // The group has to change first: after setuid the process no longer has the right to
            // change it. Exit code 200 marks a failed switch, so that it does not pass for a
            // result of the save.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(200);
            u16 error = 0;
            WritePcx("C:\\PICS\\KEEP.PCX", b, &error);
            // _exit leaves without running destructors or exit handlers, which would clean up the
            // drives the parent still uses. An exit status carries eight bits, hence the mask.
            _exit(error & 0xFF);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The rights come back before the assertion, which may leave the test early, so that the
        // directory can be removed afterwards.
        chmod(dir.c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        check("read-only directory", dos::kErrAccessDenied, static_cast<u16>(WEXITSTATUS(status)));
    }
    {
        u16 error = 0;
        WritePcx("C:\\NONE\\KEEP.PCX", b, &error);
        EXPECT_EQ(error, dos::kErrPathNotFound);
        WritePcx("C:\\PICS\\LONGFILENAME.PCX", b, &error);
        check("no DOS name", dos::kErrPathNotFound, error);
    }
}

}  // namespace
