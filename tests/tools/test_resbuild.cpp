// The resource builder: its manifest, its text inputs and its compilers, run on
// small inputs in a temporary folder; bad inputs fail with the file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/stylink/resources/bitmap_codec.h"
#include "host/stylink/resources/elf_image.h"
#include "tests/support/files.h"
#include "tests/support/run.h"
#include "tools/resbuild/build.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/manifest.h"
#include "tools/resbuild/text_input.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Builds one resource of `kind` from `text`; the result's error or bytes.
Result<Bytes> Compile(const std::string& kind, const std::string& text) {
    test::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the builder opens it. A named stream could leave the text in its buffer.
    std::ofstream(dir.path() / "input.txt") << text;
    // A single line with a fixed id and type, so `kind` alone decides which compiler reads the
    // text.
    const std::string manifest = "0x0100 raw " + kind + " input.txt\n";
    auto entries = resbuild::ParseManifest(manifest, dir.path() / "manifest.txt", dir.path());
    // Errors of either stage are returned alike, so a case need not know whether parsing or
    // building refuses its input.
    if (!entries) return entries.error();
    auto built = resbuild::BuildResources(*entries);
    if (!built) return built.error();
    // The manifest has one entry, so the result is the first resource; it can be moved out because
    // `built` ends here.
    return std::move(built->resources[0].data);
}

TEST(Resbuild, QuotedWordsKeepBlanksAndEscapesAndCommentsAreSkipped) {
    auto lines = resbuild::SplitLines("# comment\n  a \"b c\" \"\\t\\x41\\\"\\\\\" # rest\n\n\"#\"d\n", "f");
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].number, 2);
    EXPECT_EQ((*lines)[0].words, (std::vector<std::string>{"a", "b c", "\tA\"\\"}));
    EXPECT_EQ((*lines)[1].number, 4);
    // A # inside quotes starts no comment, and the closing quote ends the word, so d is a second
    // word even without a blank.
    EXPECT_EQ((*lines)[1].words, (std::vector<std::string>{"#", "d"}));
}

TEST(Resbuild, BadInputsFailNamingFileAndLine) {
    struct Case {
        const char* kind;
        const char* text;
        const char* message;  // the end of the error message
    };
    // Hex words are read with 0x put in front, which is why 0G is reported as 0x0G; FFF is a
    // number but too long for a byte. A title makes the menu a bar and an item makes it a
    // drop-down, so the second line of that case clashes with the first. Labels may hold no TAB or
    // NUL because the built menu uses them to divide label from hint and to end the text, and "-"
    // is how a separator is stored.
    const Case cases[] = {
        {"hex", "FF\n0G\n", "input.txt:2: \"0x0G\" is not a number"},
        {"hex", "FFF\n", "input.txt:1: \"FFF\" is not a hex byte"},
        {"strings", "\"a\"\n\"b\" \"c\"\n", "input.txt:2: expected one quoted string"},
        {"strings", "\"open\n", "input.txt:1: unterminated quote"},
        {"strings", "\"\\q\"\n", "input.txt:1: unknown escape \\q"},
        {"menu", "title \"File\"\nitem 5 none \"Open\"\n", "input.txt:2: a menu is a bar or a drop-down, not both"},
        {"menu", "item 5 Alt-? \"Open\"\n", "input.txt:1: unknown shortcut \"Alt-?\""},
        {"menu", "item 70000 none \"Open\"\n", "input.txt:1: 70000 is larger than 65535"},
        {"menu", "item 5 none \"a\\tb\"\n", "input.txt:1: a label holds no TAB or NUL and is not \"-\""},
        {"menu", "entry 5\n",
         "input.txt:1: expected: title \"TEXT\" | item COMMAND SHORTCUT \"LABEL\" [\"HINT\"] | separator"},
        {"nosuchkind", "", "no compiler for kind \"nosuchkind\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto bytes = Compile(c.kind, c.text);
        ASSERT_FALSE(bytes.ok());
        const std::string& message = bytes.error().message;
        // Searched for, not compared whole, because the text in front of input.txt can vary with
        // the temporary folder.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(Resbuild, BadManifestLinesFailNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0x0100 raw hex a.txt\n0x0100 raw hex b.txt\n", "m:2: id 0x0100 appears twice"},
        {"0x0100 picture hex a.txt\n", "m:1: unknown type \"picture\""},
        {"0x10000 raw hex a.txt\n", "m:1: 0x10000 is larger than 65535"},
        {"\n0x0100 raw hex\n", "m:2: expected: id type kind input [arguments]"},
    };
    for (const auto& [text, message] : cases) {
        // None of the named inputs is created here, so these errors have to come from the
        // manifest's text alone. The name "m" is given by the test, which allows the message to be
        // compared whole.
        auto entries = resbuild::ParseManifest(text, "m", ".");
        ASSERT_FALSE(entries.ok()) << text;
        EXPECT_EQ(entries.error().message, message);
    }
}

TEST(Resbuild, MenusTakeSeparatorsShortcutNamesAndKeyValues) {
    auto bytes = Compile("menu", "item 1 F10 \"A\" \"F10\"\nseparator\nitem 2 0x41 \"B\"\nitem 3 Alt-Q \"C\"\n");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    // First the number of entries, 4, then for each a command and a key, both 16 bits with the low
    // byte first, and a text ended by NUL. F10 is 0x0144, stored as 0x44, 0x01; Alt-Q is 0x0110. A
    // hint follows its label behind a TAB. The separator has zero for command and key and "-" as
    // its text.
    const Bytes expected{4, 0,                                           //
                         1, 0, 0x44, 0x01, 'A', '\t', 'F', '1', '0', 0,  //
                         0, 0, 0,    0,    '-', 0,                       //
                         2, 0, 0x41, 0,    'B', 0,                       //
                         3, 0, 0x10, 0x01, 'C', 0};
    EXPECT_EQ(*bytes, expected);
}

TEST(Resbuild, PlainAndRawPbmGiveTheSameBitmap) {
    // 10 x 2: a black first pixel, a black last row.
    const std::string plain = "P1\n# comment\n10 2\n1000000000\n11 1111 1111\n";
    std::string raw = "P4\n10 2\n";
    // Raw rows are padded to whole bytes, so 10 pixels take two: 0x80, 0x00 is one black pixel and
    // nine white, 0xFF, 0xC0 is ten black. Appending char by char keeps the 0x00, which a C string
    // would lose.
    for (int b : {0x80, 0x00, 0xFF, 0xC0}) raw += static_cast<char>(b);
    auto fromPlain = Compile("pbm", plain);
    auto fromRaw = Compile("pbm", raw);
    ASSERT_TRUE(fromPlain.ok()) << fromPlain.error().message;
    ASSERT_TRUE(fromRaw.ok()) << fromRaw.error().message;
    EXPECT_EQ(*fromPlain, *fromRaw);
    // Equal bytes could still be equally wrong, so one result is decoded to check that 1 means
    // black and that the last pixel, in the row's second byte, survives.
    auto picture = resfile::DecodeBitmap(*fromPlain);
    ASSERT_TRUE(picture.ok());
    EXPECT_TRUE(picture->Black(0, 0));
    EXPECT_FALSE(picture->Black(1, 0));
    EXPECT_TRUE(picture->Black(9, 1));

    const std::pair<const char*, const char*> bad[] = {
        {"P2\n1 1\n1\n", "input.txt:1: not a PBM picture (P1 or P4)"},
        {"P1\n0 3\n", "input.txt:2: width and height must be 1 to 65535"},
        {"P1\n2 2\n10\n1\n", "input.txt:5: pixels cut short"},
        {"P1\n2 1\n12\n", "input.txt:3: expected a pixel, 0 or 1"},
        {"P1\n1 1\n1 1\n", "input.txt:3: more pixels than the picture has"},
        {"P4\n16 2\nab", "input.txt:2: raw pixels cut short"},
    };
    for (const auto& [text, message] : bad) {
        auto bytes = Compile("pbm", text);
        ASSERT_FALSE(bytes.ok()) << text;
        EXPECT_NE(bytes.error().message.find(message), std::string::npos) << bytes.error().message;
    }
}

TEST(Resbuild, PicturesDrawBoxesFillsAndLines) {
    // The box is an outline of columns 0 to 3 and rows 0 to 2, hollow in the middle; the fill
    // covers column 5 in rows 0 and 1. Lines include both ends: the first blackens all of row 4,
    // the second the dots (5, 2) and (4, 3).
    auto bytes = Compile("picture", "size 6 5\nbox 0 0 4 3\nfill 5 0 1 2\nline 0 4 5 4\nline 5 2 4 3\n");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    auto picture = resfile::DecodeBitmap(*bytes);
    ASSERT_TRUE(picture.ok());
    const char* expected[] = {"####.#", "#..#.#", "####.#", "....#.", "######"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(picture->Black(x, y), expected[y][x] == '#') << x << "," << y;

    // A picture may only use a font built earlier, and here the manifest holds nothing but the
    // picture. The empty input has no line to blame, so its message gives the file alone.
    const std::pair<const char*, const char*> bad[] = {
        {"box 0 0 1 1\n", "input.txt:1: size W H comes first, once"},
        {"size 4 4\nsize 4 4\n", "input.txt:2: size W H comes first, once"},
        {"size 0 4\n", "input.txt:1: a size of 1 to 65535"},
        {"size 4 4\ntext 1001 0 0 \"A\"\n", "input.txt:2: font 1001 is not built before this picture"},
        {"size 4 4\ncircle 1 1 1\n", "input.txt:2: expected: size, text, glyph, box, fill or line"},
        {"", "input.txt: no size"},
    };
    for (const auto& [text, message] : bad) {
        auto failed = Compile("picture", text);
        ASSERT_FALSE(failed.ok()) << text;
        EXPECT_NE(failed.error().message.find(message), std::string::npos) << failed.error().message;
    }
}

TEST(Resbuild, TheImageEndIgnoresWhatIsAppendedBehindIt) {
    const fs::path image = fs::path(VELUMARK_BINARY).parent_path() / "velumark_image";
    const Bytes linked = test::ReadBytes(image);
    const Bytes program = test::ReadBytes(VELUMARK_BINARY);
    // Needed before the comparison below: std::equal reads as many bytes from the program as the
    // image has, and would run past the end of a shorter one.
    ASSERT_GT(program.size(), linked.size());
    EXPECT_TRUE(std::equal(linked.begin(), linked.end(), program.begin()));
    // The whole program and its full size are passed in, yet the answer must be the size of the
    // image alone. That is how the start of the appended container can be found.
    const auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(program), program.size());
    ASSERT_TRUE(end.ok()) << end.error().message;
    EXPECT_EQ(end.value(), linked.size());
}

}  // namespace
