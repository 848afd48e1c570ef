// The font tools: glyph-text sources, the FNT 2.0 writer and the platform's reader
// agree with each other, the sources hold what the resource set needs, and the
// writer refuses what could not be read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "abi/bytes.h"
#include "tests/support/files.h"
#include "tools/fnt/fnt_writer.h"
#include "tools/fnt/glyph_text.h"

namespace {

const std::filesystem::path kFonts = std::filesystem::path(VELUMARK_SOURCE_DIR) / "src/resources/fonts";

// A source that does not parse records a failure and yields an empty face, so the calling test
// carries on to its own checks without touching a missing value.
fnt::Face Source(const std::filesystem::path& file) {
    auto face = fnt::ParseGlyphText(test::ReadFile(file), file);
    EXPECT_TRUE(face.ok()) << (face.ok() ? "" : face.error().message);
    return face.ok() ? *face : fnt::Face{};
}

// Takes each source along two separate paths, out to FNT bytes and back, and out to glyph text and
// back. Both must end in a face equal to the first one.
TEST(Fnt, EverySourceRoundTripsThroughWriterReaderAndText) {
    int sources = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFonts)) {
        if (entry.path().extension() != ".glyphs") continue;
        ++sources;
        SCOPED_TRACE(entry.path().string());
        const fnt::Face face = Source(entry.path());
        auto bytes = fnt::WriteFnt(face);
        ASSERT_TRUE(bytes.ok()) << bytes.error().message;
        EXPECT_EQ(fnt::field::kSize.Get(bytes->data()), bytes->size());
        auto read = fnt::ReadFnt(*bytes);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(*read, face);
        auto reparsed = fnt::ParseGlyphText(fnt::FormatGlyphText(face), "formatted");
        ASSERT_TRUE(reparsed.ok()) << reparsed.error().message;
        EXPECT_EQ(*reparsed, face);
    }
    // The loop alone would pass on an empty folder, so the total of 16 is pinned; adding or
    // removing a source means changing this sum.
    EXPECT_EQ(sources, 3 + 1 + 6 + 6);  // the text fonts, CnvTools, the cursors, the shipped fonts
}

TEST(Fnt, TheResourceFontsHaveTheirMetrics) {
    struct Case {
        const char* file;
        int ascent, avgWidth, maxWidth, pixWidth, defaultChar, charSet;
    };
    // A pixWidth of 0 marks a variable-pitch font, as in the first row, where average 7 and
    // maximum 14 differ. In the fixed-pitch rows the average, maximum and pixel width are all
    // equal.
    const Case cases[] = {
        {"sandhill.glyphs", 10, 7, 14, 0, 96, 0},
        {"ega8x12.glyphs", 10, 8, 8, 8, 96, 0},
        {"small5x7.glyphs", 6, 5, 5, 5, 95, 0},
        {"cnvtools.glyphs", 16, 16, 16, 16, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The values are read from the written header, not from the parsed face, so a slip in the
        // writer shows up here too.
        auto bytes = fnt::WriteFnt(Source(kFonts / c.file));
        ASSERT_TRUE(bytes.ok());
        const std::uint8_t* h = bytes->data();
        EXPECT_EQ(fnt::field::kAscent.Get(h), c.ascent);
        EXPECT_EQ(fnt::field::kAvgWidth.Get(h), c.avgWidth);
        EXPECT_EQ(fnt::field::kMaxWidth.Get(h), c.maxWidth);
        EXPECT_EQ(fnt::field::kPixWidth.Get(h), c.pixWidth);
        EXPECT_EQ(fnt::field::kDefaultChar.Get(h), c.defaultChar);
        EXPECT_EQ(fnt::field::kCharSet.Get(h), c.charSet);
    }
}

// A cursor is stored as a font of two glyphs. Its hot spot travels in fields a font would use for
// spacing: x in the internal leading, y in the external leading.
TEST(Fnt, CursorsKeepTheirHotSpotsInTheLeadings) {
    struct Case {
        const char* file;
        int x, y;
        bool emptyMask;
    };
    const Case cases[] = {{"pencil", 1, 14, false}, {"eraser", 0, 0, false}, {"ibeam", 2, 2, false},
                          {"cross", 7, 7, true},    {"arrow", 1, 1, false},  {"clock", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fnt::Face face = Source(kFonts / "cursors" / (std::string(c.file) + ".glyphs"));
        EXPECT_EQ(face.internalLeading, c.x);
        EXPECT_EQ(face.externalLeading, c.y);
        ASSERT_EQ(face.glyphs.size(), 2u);
        const auto& mask = face.glyphs[1].rows;
        // Only emptiness is compared: the cross must have a mask of all zero bytes, and the other
        // masks need at least one bit set.
        EXPECT_EQ(std::all_of(mask.begin(), mask.end(), [](std::uint8_t b) { return b == 0; }), c.emptyMask);
    }
}

// The smallest face that shows the layout: characters 65 and 66, two rows high. The 3-pixel glyph
// needs one byte a row and the 9-pixel glyph two, held here row by row, so 0xFF 0x80 is a top row
// of nine black pixels. The tests below rely on these exact sizes.
fnt::Face TinyFace() {
    fnt::Face face;
    face.name = "Tiny";
    face.pixelHeight = 2;
    face.first = 65;
    face.last = 66;
    face.glyphs = {{3, {0xA0, 0x40}}, {9, {0xFF, 0x80, 0x00, 0x00}}};
    return face;
}

TEST(Fnt, TheWriterLaysOutTableBitsAndName) {
    auto bytes = fnt::WriteFnt(TinyFace());
    ASSERT_TRUE(bytes.ok());
    const std::uint8_t* h = bytes->data();
    const std::size_t bits = fnt::kHeaderBytes + 3 * fnt::entry::kBytes;  // two characters and the extra entry
    EXPECT_EQ(fnt::field::kVersion.Get(h), 0x0200);
    EXPECT_EQ(fnt::field::kBitsOffset.Get(h), bits);
    EXPECT_EQ(dos::Peek16(h, fnt::kHeaderBytes), 3);
    EXPECT_EQ(dos::Peek16(h, fnt::kHeaderBytes + 2), bits);
    // An entry is a width word followed by an offset word, which puts the offsets at 2, 6 and 10
    // within the table. The first glyph takes 1 byte x 2 rows, so the second starts at bits + 2;
    // that one takes 2 x 2 bytes and ends at bits + 6.
    EXPECT_EQ(dos::Peek16(h, fnt::kHeaderBytes + 6), bits + 2);
    EXPECT_EQ(dos::Peek16(h, fnt::kHeaderBytes + 10), bits + 6);  // the extra entry: the end of the bits
    // The 9-pixel glyph is two byte columns, each top to bottom.
    const std::vector<std::uint8_t> glyphBits{0xA0, 0x40, 0xFF, 0x00, 0x80, 0x00};
    // The face's rows FF 80 and 00 00 come out as the columns FF 00 and 80 00.
    EXPECT_EQ(std::vector<std::uint8_t>(h + bits, h + bits + 6), glyphBits);
    EXPECT_EQ(fnt::field::kFace.Get(h), bits + 6);
    // The string is built up to the first NUL, so this also checks that the name is terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h) + bits + 6), "Tiny");
    EXPECT_EQ(fnt::field::kPitchAndFamily.Get(h) & 1, 1);  // variable pitch
    EXPECT_EQ(fnt::field::kMaxWidth.Get(h), 9);
}

TEST(Fnt, TheWriterRefusesWhatCouldNotBeReadBack) {
    // Each entry breaks one rule of an otherwise valid face. The default character counts from the
    // first one, so with characters 65 and 66 the highest valid value is 1 and 2 falls outside.
    const std::pair<const char*, void (*)(fnt::Face&)> cases[] = {
        {"no glyph per character", [](fnt::Face& f) { f.glyphs.pop_back(); }},
        {"height 0", [](fnt::Face& f) { f.pixelHeight = 0; }},
        {"rows not matching", [](fnt::Face& f) { f.glyphs[0].rows.push_back(0); }},
        {"too wide",
         [](fnt::Face& f) {
             // 300 pixels need 38 bytes a row, for two rows. The row data therefore fits the
             // width, and the width itself is what must be refused.
             f.glyphs[0] = {300, std::vector<std::uint8_t>(38 * 2)};
         }},
        {"default outside", [](fnt::Face& f) { f.defaultChar = 2; }},
        {"first after last", [](fnt::Face& f) { f.first = 67; }},
        {"long copyright", [](fnt::Face& f) { f.copyright = std::string(60, 'c'); }},
        {"NUL in the name", [](fnt::Face& f) { f.name = std::string("a\0b", 3); }},
    };
    for (const auto& [what, spoil] : cases) {
        // A new face for each case keeps one defect from carrying over into the next.
        fnt::Face face = TinyFace();
        spoil(face);
        EXPECT_FALSE(fnt::WriteFnt(face).ok()) << what;
    }
}

TEST(Fnt, GlyphTextErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"height 2\nchars 65 65\nchar 65\n#.\n#\n", "rows of different widths"},
        {"height 1\nchars 65 65\nchar 65\n#.\n##\n", "a grid row outside a glyph"},
        {"chars 65 65\nchar 65\n#\n", "height"},
        {"height 1\nchars 65 66\nchar 65\n#\n", "no glyph for character 66"},
        {"height 1\nchars 65 65\nchar 65\n#x\n", "only '#' and '.'"},
        {"height 1\nchars 65 65\nsize 4\n", "unknown key"},
        {"height 1\nchars 65 65\nchar 65\n#\nchar 65\n#\n", "a second glyph"},
        {"height 2\nchars 65 65\nchar 65\n#\n", "fewer rows"},
    };
    for (const auto& [text, message] : cases) {
        auto face = fnt::ParseGlyphText(text, "t.glyphs");
        ASSERT_FALSE(face.ok()) << text;
        EXPECT_NE(face.error().message.find("t.glyphs:"), std::string::npos) << face.error().message;
        // Looking for the particular wording keeps a case from passing when the text is rejected
        // for some other reason.
        EXPECT_NE(face.error().message.find(message), std::string::npos) << face.error().message;
    }
}

// Only character 66 is drawn, and 65 and 67 must borrow its glyph. The first is compared with it
// whole, the last by its width of 3.
TEST(Fnt, FillGivesUnlistedCharactersItsGlyph) {
    auto face = fnt::ParseGlyphText("height 1\nchars 65 67\nfill 66\nchar 66\n.#.\n", "t.glyphs");
    ASSERT_TRUE(face.ok()) << face.error().message;
    ASSERT_EQ(face->glyphs.size(), 3u);
    EXPECT_EQ(face->glyphs[0], face->glyphs[1]);
    EXPECT_EQ(face->glyphs[2].width, 3);
}

}  // namespace
