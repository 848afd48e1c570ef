// velumark-prn: the streams our drivers write decode to the canvas they printed,
// dot for dot; a cut stream gives the rows that arrived whole; commands it does
// not know are skipped with a warning; and the tool writes each page as a PBM.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/support/bitmaps.h"
#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/printing.h"
#include "tests/support/run.h"
#include "tools/prn/decode.h"
#include "tools/prn/pbm.h"

namespace {

using namespace std::string_literals;

// A canvas's pixels, kept as it was printed.
struct Canvas {
    int width = 0;
    int height = 0;
    // Row-major without padding: pixel (x, y) sits at y * width + x, so the vector must hold width
    // * height entries.
    std::vector<bool> black;
    // Unchecked: x must stay below width and y below height. On a canvas 10 wide, Black(10, 0)
    // would read index 10, the first pixel of row 1.
    bool Black(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x]; }
};

// Prints a canvas of random pixels and keeps them.
std::string PrintRandom(u16 printer, u16 w, u16 h, Canvas& canvas) {
    // The callback both draws the bitmap and records it through the captured reference, so
    // `canvas` describes the same job as the returned stream. Whatever `canvas` held before is
    // replaced.
    return test::PrintedStream(printer, w, h, [&](Bitmap* b) {
        // The number passed depends on nothing but the size. 640 x 400 gives 17 + 640 + 400 = 1057
        // for either printer, and the cut-stream test counts on a second print of that size
        // repeating the first.
        test::FillRandom(b, 17u + w + h);
        canvas = {w, h, std::vector<bool>(std::size_t{w} * h)};
        // The pixels are read back from the bitmap after the fill, so the comparison later rests
        // on what the bitmap really held when it was printed.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) canvas.black[static_cast<std::size_t>(y) * w + x] = test::BitmapBlack(b, x, y);
    });
}

// The span only views the string's bytes, and takes their count from size(), so NUL bytes inside a
// stream are passed on like others.
prn::Decoded Decode(prn::Language language, const std::string& stream) {
    return prn::Decode(language, std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()));
}

// The first `rows` rows of the page are the canvas's, and every dot beyond the
// canvas is white.
void ExpectCanvas(const prn::Page& page, const Canvas& canvas, int rows, const std::string& what) {
    // Counts each wrong dot but reports only the first three, so that a badly decoded page does
    // not flood the log; the check after the loops gives the total.
    int wrong = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The two bounds come before canvas.Black because that read is unchecked. A caller
            // must therefore pass no more rows than the canvas has. For a canvas 10 wide on a page
            // 16 wide, dots 10 to 15 are expected white without touching the canvas.
            const bool expected = x < canvas.width && y < rows && canvas.Black(x, y);
            if (page.Black(x, y) != expected && ++wrong <= 3) ADD_FAILURE() << what << ": dot " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(PrintPreview, PrintedCanvasesDecodeToTheirPixels) {
    struct Case {
        const char* what;
        u16 printer;
        u16 width, height;
        int pageWidth, pageHeight;  // rows padded to 16 dots; Epson bands of 8 rows
    };
    // The odd sizes exercise the rounding: 10 dots become 16, 9 rows need two Epson bands and so
    // 16 rows, and 401 rows need 51 bands, 408 rows. LaserJet heights are not rounded, so 9 stays
    // 9.
    const Case cases[] = {
        {"LaserJet 640 x 400", test::kLaser, 640, 400, 640, 400}, {"Epson 640 x 400", test::kEpson, 640, 400, 640, 400},
        {"LaserJet 10 wide", test::kLaser, 10, 9, 16, 9},         {"Epson 10 wide", test::kEpson, 10, 9, 16, 16},
        {"Epson 401 high", test::kEpson, 16, 401, 16, 408},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        const std::string stream = PrintRandom(c.printer, c.width, c.height, canvas);
        const auto language = c.printer == test::kLaser ? prn::Language::LaserJet : prn::Language::Epson;
        // The guess is checked on its own. Decoding below uses the language taken from the
        // printer, so a wrong guess fails here without upsetting the pixel checks.
        EXPECT_EQ(prn::GuessLanguage(std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size())),
                  language)
            << c.what;
        const auto decoded = Decode(language, stream);
        // The message is built only when the check fails, which is when there is a warning for
        // front() to return.
        EXPECT_TRUE(decoded.warnings.empty()) << c.what << ": " << decoded.warnings.front();
        // Must be an ASSERT: it leaves the test before pages[0] is read from an empty list.
        ASSERT_EQ(decoded.pages.size(), 1u) << c.what;
        const auto& page = decoded.pages[0];
        EXPECT_EQ(page.width(), c.pageWidth) << c.what;
        EXPECT_EQ(page.height(), c.pageHeight) << c.what;
        // The canvas height is passed, not the page height, so rows added to fill the last Epson
        // band have to be white.
        ExpectCanvas(page, canvas, c.height, c.what);
    }
}

// A cancelled job stops mid-row: what came before the cut prints, the row or band
// it cut does not.
TEST(PrintPreview, AStreamCutShortGivesTheRowsThatArrived) {
    // Shared by both prints below. The second one overwrites it, so from then on it holds the
    // Epson picture.
    Canvas canvas;
    const std::string laser = PrintRandom(test::kLaser, 640, 400, canvas);
    // Sizes in the LaserJet stream, which the cuts below are computed from. A row is 86 bytes: 6
    // for the command ESC *b80W and 640 / 8 = 80 of data. If the driver's output changes length,
    // these numbers must change with it.
    const std::size_t header = 23, row = 86;
    struct Case {
        const char* what;
        prn::Language language;
        std::string stream;
        int rows;
    };
    const std::string epson = PrintRandom(test::kEpson, 640, 400, canvas);
    // 5 bytes of command, 640 column bytes and one byte more. The 3 that the cuts below add is
    // what precedes the first band.
    const std::size_t band = 646;
    // The first cut keeps 23 + 100 * 86 + 46 = 8669 bytes: rows 0 to 99 whole, then row 100's
    // command and 40 of its 80 data bytes, so 100 rows are expected. Epson loses whole bands: a
    // cut in band 10 leaves 10 * 8 = 80 rows, one in band 3 leaves 24.
    const Case cases[] = {
        {"LaserJet inside row 100's data", prn::Language::LaserJet, laser.substr(0, header + 100 * row + 6 + 40), 100},
        {"LaserJet inside row 7's command", prn::Language::LaserJet, laser.substr(0, header + 7 * row + 3), 7},
        {"LaserJet after row 399", prn::Language::LaserJet, laser.substr(0, laser.size() - 4), 400},
        {"Epson inside band 10", prn::Language::Epson, epson.substr(0, 3 + 10 * band + 300), 80},
        {"Epson inside band 3's command", prn::Language::Epson, epson.substr(0, 3 + 3 * band + 2), 24},
    };
    // `canvas` now belongs to the Epson job, so the LaserJet picture is printed once more for its
    // pixels alone; the stream is dropped.
    Canvas laserCanvas;
    PrintRandom(test::kLaser, 640, 400, laserCanvas);
    for (const auto& c : cases) {
        const auto decoded = Decode(c.language, c.stream);
        ASSERT_EQ(decoded.pages.size(), 1u) << c.what;
        EXPECT_EQ(decoded.pages[0].height(), c.rows) << c.what;
        ExpectCanvas(decoded.pages[0], c.language == prn::Language::LaserJet ? laserCanvas : canvas, c.rows, c.what);
        // Fewer than 400 rows stands for a cut inside a command or its data. The case that loses
        // just the last 4 bytes still has its 400 rows, and must not bring the warning.
        const bool cut = c.rows < 400;
        // The emptiness test guards back(). Looking at the last warning also requires that the one
        // about the end comes after any others.
        EXPECT_EQ(
            !decoded.warnings.empty() && decoded.warnings.back().find("the stream ends inside") != std::string::npos,
            cut)
            << c.what;
    }
}

TEST(PrintPreview, UnknownCommandsAreSkippedWithAWarning) {
    // `warnings` is the complete list in stream order, compared whole, so an extra or missing
    // warning fails too.
    struct Case {
        const char* what;
        prn::Language language;
        std::string stream;
        std::vector<std::string> warnings;
    };
    // Two data bytes make a row of 16 dots: 0xC0 blackens dots 0 and 1, 0x03 dots 14 and 15.
    const std::string row = "\x1b*b2W\xc0\x03"s;
    // The s suffix is needed because the count's high byte is a NUL, where a plain literal would
    // end. The count 2, 0 announces two columns: 0x80 is the top dot of the first, 0x01 the bottom
    // dot of the second.
    const std::string band = "\x1b*\x04\x02\x00\x80\x01"s;
    // Byte numbers count from the start of the stream. In the first case ESC (s3W takes bytes 5 to
    // 9 and swallows the next 3 as data, though they look like the start of ESC *b; so the text
    // "hello" begins at 13. ESC *r1A then takes 18 to 22 and the row 23 to 29, which puts ESC Z at
    // 30. ESC A is spelled \x41 because a letter A right after \x1b would be read as another hex
    // digit.
    const Case cases[] = {
        {"PCL: an unknown command, one with data, text",
         prn::Language::LaserJet,
         "\x1b&k2G\x1b(s3W\x1b*bhello\x1b*r1A"s + row + "\x1bZ",
         {"byte 0: unknown command ESC &k2G skipped", "byte 5: unknown command ESC (s3W skipped",
          "byte 13: text is not drawn", "byte 30: unknown command ESC Z skipped"}},
        {"PCL: combined parameters", prn::Language::LaserJet, "\x1b*r1a0b1A"s + row, {}},
        {"PCL: compressed rows print blank",
         prn::Language::LaserJet,
         "\x1b*b2M"s + row,
         {"byte 0: ESC *b2M: compressed rows are not read; they print blank"}},
        {"Epson: known text commands, an unknown one, text",
         prn::Language::Epson,
         "\x1b@\x1bx\x01\x1b~Hi\x1b\x41\x08"s + band,
         {"byte 5: unknown command ESC ~ skipped", "byte 7: text is not drawn"}},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.language, c.stream);
        EXPECT_EQ(decoded.warnings, c.warnings) << c.what;
        ASSERT_EQ(decoded.pages.size(), 1u) << c.what;
        const auto& page = decoded.pages[0];
        // The first letter of `what` picks the expected width, so a new LaserJet case must have a
        // name starting with P. Both LaserJet data bytes count, 16 dots, even if the row prints
        // blank; Epson's width is its 2 columns.
        EXPECT_EQ(page.width(), c.what[0] == 'P' ? 16 : 2) << c.what;
        if (c.language == prn::Language::LaserJet) {
            // The one row: its first two and last two dots black, unless compressed.
            const bool drawn = c.warnings.empty() || c.warnings[0].find("compressed") == std::string::npos;
            EXPECT_EQ(page.Black(0, 0) && page.Black(1, 0) && page.Black(14, 0) && page.Black(15, 0), drawn) << c.what;
            EXPECT_FALSE(page.Black(2, 0)) << c.what;
        } else {
            EXPECT_TRUE(page.Black(0, 0) && page.Black(1, 7)) << c.what;
            // These are the dots that would be black if the bits of a column were read bottom to
            // top.
            EXPECT_FALSE(page.Black(0, 7) || page.Black(1, 0)) << c.what;
        }
    }
}

// A form feed or a reset ends a page; the paper's position starts again.
TEST(PrintPreview, FormFeedsAndResetsStartNewPages) {
    // One data byte, so a row 8 dots wide with only its leftmost dot black.
    const std::string row = "\x1b*b1W\x80"s;
    // The opening reset has nothing to end, the form feed ends a page of two rows, the next reset
    // one of a single row, and the last again has nothing to end. The literals are split before E
    // because E is a hex digit and would join the \x1b escape.
    const auto laser = Decode(prn::Language::LaserJet,
                              "\x1b"
                              "E"s +
                                  row + row + "\f" + row +
                                  "\x1b"
                                  "E\x1b"
                                  "E");
    ASSERT_EQ(laser.pages.size(), 2u) << "a reset with nothing printed makes no page";
    EXPECT_EQ(laser.pages[0].height(), 2);
    EXPECT_EQ(laser.pages[1].height(), 1);

    const std::string band = "\x1b*\x04\x01\x00\xff"s;
    // ESC A 8 sets the line feed to 8/72 inch, one band, so the second band lands on rows 8 to 15
    // and the page is 16 high. After the form feed, ESC J moves 24/216 inch, again 8 rows. Had the
    // old position of 8 been kept, that band would start at row 16 and the page would be 24 high.
    const auto epson = Decode(prn::Language::Epson, "\x1b\x41\x08"s + band + "\n" + band + "\f\x1bJ\x18" + band);
    ASSERT_EQ(epson.pages.size(), 2u);
    EXPECT_EQ(epson.pages[0].height(), 16);
    EXPECT_EQ(epson.pages[1].height(), 16) << "ESC J 24 moves the paper 24/216 inch, 8 rows";
    EXPECT_FALSE(epson.pages[1].Black(0, 7));
    EXPECT_TRUE(epson.pages[1].Black(0, 8));
}

// The installed tool as a user runs it: its pages as PBM files, its statuses.
TEST(PrintPreview, TheToolWritesEachPageAsAPbm) {
    // Found from the build tree: the tool lies in tools/prn beside the main program.
    const auto tool = std::filesystem::path(VELUMARK_BINARY).parent_path() / "tools" / "prn" / "velumark-prn";
    test::TempDir dir;
    Canvas canvas;
    // Two pages: the 10 x 9 canvas, and behind the form feed one row of 8 black dots. The expected
    // listing also proves that no blank page comes between them.
    test::WriteFile(dir.path() / "job.prn", PrintRandom(test::kLaser, 10, 9, canvas) + "\f" + "\x1b*b1W\xff");
    // Runs inside the temporary folder, so the relative names of the stream and of the pages
    // resolve there.
    const auto r = test::RunCommand({tool.string(), "job.prn"}, {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "job-1.pbm: 16 x 9\njob-2.pbm: 8 x 1\n");
    const auto first = test::ReadPbm(dir.path() / "job-1.pbm");
    ASSERT_TRUE(first);
    // The test x < 10 comes first to keep canvas.Black within its row; dots 10 to 15 are padding
    // and must be white.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(first->Black(x, y), x < 10 && canvas.Black(x, y)) << x << ", " << y;
    // The whole file byte for byte: the header, then a single byte, as 8 dots fill one exactly. A
    // set bit is black in PBM.
    EXPECT_EQ(test::ReadFile(dir.path() / "job-2.pbm"), "P4\n8 1\n\xff"s);

    // "-" is standard input for the stream and standard output for the pages,
    // which then follow one another and are not listed.
    const auto piped =
        test::RunCommand({"sh", "-c", "exec \"$0\" --lase - - < job.prn", tool.string()}, {}, dir.path());
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Exact equality shows that standard output holds the two files back to back and nothing else,
    // such as the list of pages.
    EXPECT_EQ(piped.out, test::ReadFile(dir.path() / "job-1.pbm") + test::ReadFile(dir.path() / "job-2.pbm"));
    // With no file name to take a prefix from, the pages are called page-N. The tool's path
    // travels as $0, so it needs no escaping inside the script, and exec makes the status the
    // tool's own.
    const auto fromStdin = test::RunCommand({"sh", "-c", "exec \"$0\" - < job.prn", tool.string()}, {}, dir.path());
    EXPECT_EQ(fromStdin.out, "page-1.pbm: 16 x 9\npage-2.pbm: 8 x 1\n");
    EXPECT_EQ(test::ReadFile(dir.path() / "page-1.pbm"), test::ReadFile(dir.path() / "job-1.pbm"));

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Only a reset, so the stream is readable but yields no page.
    test::WriteFile(dir.path() / "empty.prn",
                    "\x1b"
                    "E");
    std::filesystem::create_directory(dir.path() / "folder");
    // Status 1 means the job failed, 2 that the command line was wrong. The folder and
    // /proc/self/mem can both be opened for reading and fail only when read, so they cover errors
    // that appear after a successful open.
    const Case cases[] = {
        {{"empty.prn"}, 1, "velumark-prn: empty.prn: nothing was printed\n"},
        {{"missing.prn"}, 1, "velumark-prn: missing.prn: No such file or directory\n"},
        {{"folder"}, 1, "velumark-prn: folder: Is a directory\n"},
        {{"/proc/self/mem"}, 1, "velumark-prn: /proc/self/mem: Input/output error\n"},
        {{"--pcl", "job.prn"}, 2, "velumark-prn: unknown option --pcl (velumark-prn --help shows the usage)\n"},
        {{"-x", "job.prn"}, 2, "velumark-prn: unknown option -x (velumark-prn --help shows the usage)\n"},
        {{"--epson=yes", "job.prn"},
         2,
         "velumark-prn: option --epson takes no argument (velumark-prn --help shows the usage)\n"},
        {{}, 2, "velumark-prn: no stream given (velumark-prn --help shows the usage)\n"},
        {{"a", "b", "c"}, 2, "velumark-prn: one stream and one prefix at most (velumark-prn --help shows the usage)\n"},
        {{""},
         2,
         "velumark-prn: a stream or prefix is named by the empty string (velumark-prn --help shows the usage)\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{tool.string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto bad = test::RunCommand(argv, {}, dir.path());
        EXPECT_EQ(bad.status, c.status) << c.err;
        EXPECT_EQ(bad.err, c.err);
    }

    // Output that is lost fails: the help, the list of pages, the pages.
    for (const char* args : {"--he", "-Vh", "job.prn", "job.prn -"}) {
        // /dev/full can be opened but refuses writes with "No space left on device". `args` is
        // pasted into the script unquoted so that the shell splits "job.prn -" into two arguments.
        // With "job.prn" alone the pages go to files and only their list is lost, which must still
        // fail.
        const auto full = test::RunCommand(
            {"sh", "-c", "exec \"$0\" " + std::string(args) + " > /dev/full", tool.string()}, {}, dir.path());
        EXPECT_EQ(full.status, 1) << args;
        EXPECT_NE(full.err.find("velumark-prn: "), std::string::npos) << args;
        EXPECT_NE(full.err.find("No space left on device\n"), std::string::npos) << args << full.err;
    }
}

}  // namespace
