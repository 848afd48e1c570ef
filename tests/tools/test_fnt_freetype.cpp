// An outside reader agrees with our font writer: FreeType's Windows FNT driver
// loads every font and cursor resource of the program file and every shipped
// .fnt file, reports the fields the resource set promises, and renders each
// glyph with the same pixels as our own reader.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "host/stylink/resources/resource_file.h"
#include "host/stylink/text/fnt.h"
#include "tests/support/files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the header of one font must say. Weight 400 is regular and 700 is bold.
struct Expected {
    const char* face;
    int pixelHeight;
    int first;
    int last;
    int weight;
};

// Owns a FreeType library and one face opened from memory. Check ok() before using get(), which is
// null when loading failed.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const Bytes& bytes) : bytes_(bytes) {
        if (FT_Init_FreeType(&library_) == 0)
            error_ = FT_New_Memory_Face(library_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_);
    }
    ~FreeTypeFace() {
        // The face goes first, because closing the library also destroys the faces that belong to
        // it.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return face_ && error_ == 0; }
    FT_Face get() const { return face_; }

private:
    // FreeType reads from this buffer for as long as the face is open and makes no copy, so the
    // object keeps its own.
    Bytes bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    // Starts as a failure, so that ok() stays false when the library does not initialise and no
    // face is attempted.
    FT_Error error_ = -1;
};

// Checks the header fields FreeType reports and every glyph's pixels.
void ExpectAgreement(const Bytes& bytes, const Expected& want, const std::string& what) {
    SCOPED_TRACE(what);
    FreeTypeFace ft(bytes);
    ASSERT_TRUE(ft.ok()) << "FreeType does not load it";
    EXPECT_STREQ(ft.get()->family_name, want.face);
    FT_WinFNT_HeaderRec header{};
    ASSERT_EQ(FT_Get_WinFNT_Header(ft.get(), &header), 0);
    EXPECT_EQ(header.version, 0x0200);
    // The size recorded in the header must match the bytes handed over, with nothing missing or
    // left over at the end.
    EXPECT_EQ(header.file_size, bytes.size());
    EXPECT_EQ(header.pixel_height, want.pixelHeight);
    EXPECT_EQ(header.first_char, want.first);
    EXPECT_EQ(header.last_char, want.last);
    EXPECT_EQ(header.weight, want.weight);

    auto ours = fnt::ReadFnt(bytes);
    ASSERT_TRUE(ours.ok()) << ours.error().message;
    // FreeType's glyph 0 is the default character; glyph i is the character first + i - 1.
    for (int code = want.first; code <= want.last; ++code) {
        // With first = 32, character 65 is glyph 65 - 32 + 1 = 34.
        ASSERT_EQ(FT_Load_Glyph(ft.get(), static_cast<FT_UInt>(code - want.first + 1), FT_LOAD_DEFAULT), 0);
        const FT_Bitmap& bitmap = ft.get()->glyph->bitmap;
        const fnt::Glyph& glyph = ours->GlyphFor(code);
        // Width and height are asserted before the pixel loops, which use our sizes to index
        // FreeType's buffer.
        ASSERT_EQ(static_cast<int>(bitmap.width), glyph.width) << "character " << code;
        ASSERT_EQ(static_cast<int>(bitmap.rows), want.pixelHeight) << "character " << code;
        for (int y = 0; y < want.pixelHeight; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                // Rows are pitch bytes apart with the leftmost pixel in the top bit: x = 9 is bit
                // 6 of the row's second byte.
                const bool black = (bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
                ASSERT_EQ(black, glyph.Black(x, y)) << "character " << code << " at " << x << "," << y;
            }
    }
}

TEST(FntFreeType, EveryFontAndCursorResourceLoadsWithItsFields) {
    struct Case {
        std::uint16_t id;
        Expected want;
    };
    // The entries with characters 0 to 1 and height 16 are cursors, whose two glyphs go through
    // the same pixel comparison as letters do.
    const Case cases[] = {
        {0x8000, {"CnvTools", 16, 64, 84, 400}}, {1001, {"Sandhill", 12, 0, 255, 700}},
        {1000, {"EGA8x12", 12, 0, 255, 700}},    {0x800A, {"", 7, 32, 127, 400}},
        {0x8005, {"Unknown", 16, 0, 1, 400}},    {0x8006, {"Eraser", 16, 0, 1, 400}},
        {0x8007, {"Unknown", 16, 0, 1, 400}},    {0x8008, {"CrossCursor", 16, 0, 1, 400}},
        {0x800C, {"Unknown", 16, 0, 1, 400}},    {0x800D, {"Clock", 16, 0, 1, 400}},
    };
    stylink::ResourceState state;
    ASSERT_TRUE(stylink::OpenResourceFileAt(state, VELUMARK_BINARY).ok());
    for (const Case& c : cases) {
        auto bytes = stylink::FindResource(state, c.id);
        // Ids are printed in decimal, so a failure on 0x800A reads as resource 32778.
        ASSERT_TRUE(bytes.ok()) << "resource " << c.id;
        ExpectAgreement(Bytes(bytes->begin(), bytes->end()), c.want, "resource " + std::to_string(c.id));
    }
}

TEST(FntFreeType, EveryShippedFontLoads) {
    struct Case {
        const char* file;
        Expected want;
    };
    // The number in a file name is not the pixel height: SWISS12 is 14 pixels high and TYPE12 is
    // 13.
    const Case cases[] = {
        {"SWISS12.FNT", {"Swiss", 14, 32, 255, 400}},         {"SWISSB18.FNT", {"Swiss Bold", 21, 32, 255, 700}},
        {"ROMAN14.FNT", {"Roman", 15, 32, 255, 400}},         {"TYPE12.FNT", {"Typewriter", 13, 32, 255, 400}},
        {"FIXED10.FNT", {"Terminal 6x10", 10, 32, 255, 400}}, {"FIXED20.FNT", {"Terminal 10x20", 20, 32, 255, 400}},
    };
    const auto fonts = std::filesystem::path(VELUMARK_BINARY).parent_path() / "stylink" / "FONTS";
    std::size_t shipped = 0;
    // Each comparison adds 0 or 1, and it is case-sensitive, so only names ending in upper-case
    // .FNT count. The total then catches a font that was added to the folder but not to the table.
    for (const auto& entry : std::filesystem::directory_iterator(fonts)) shipped += entry.path().extension() == ".FNT";
    EXPECT_EQ(shipped, std::size(cases)) << "a shipped font without a case here";
    for (const Case& c : cases) ExpectAgreement(test::ReadBytes(fonts / c.file), c.want, c.file);
}

}  // namespace
