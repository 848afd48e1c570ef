// Fonts and text: the current font, metrics, and text drawn in each style into
// small ports, pixel by pixel.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/stylink/text/font.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"
#include "tests/host/graphics/art.h"
#include "tests/support/fonts.h"
#include "tests/support/machine.h"

namespace {

u16 Canvas(i16 width, i16 height) {
    u16 error = 0;
    const u16 port = NewPort(width, height, 0, &error);
    EXPECT_EQ(error, 0);
    SetPort(port);
    return port;
}

TEST(Text, SetFontReturnsThePreviousFontAndNullKeepsIt) {
    test::TestMachine m;
    EXPECT_EQ(SetFont(nullptr), nullptr);  // none before the program chooses one
    EXPECT_EQ(GetFontHeight(), 0);
    void* sandhill = test::FontResource(1001);
    void* ega = test::FontResource(1000);
    EXPECT_EQ(SetFont(sandhill), nullptr);
    EXPECT_EQ(SetFont(ega), sandhill);
    EXPECT_EQ(SetFont(nullptr), ega);
    EXPECT_EQ(SetFont(nullptr), ega);
    // Bytes that are no font are never used: the current font stays.
    const std::vector<std::uint8_t> junk(300, 0x41);
    EXPECT_EQ(SetFont(test::InFarMemory(junk)), ega);
    EXPECT_EQ(SetFont(nullptr), ega);
    EXPECT_EQ(GetFontHeight(), 12);
}

TEST(Text, NewBytesAtAFontsAddressAreReadAfresh) {
    test::TestMachine m;
    auto* font = static_cast<std::uint8_t*>(test::TinyFont());
    SetFont(font);
    EXPECT_EQ(CharWidth('A'), 3);
    font[fnt::kHeaderBytes] = 2;  // 'A' is now 2 pixels wide, its bits as they were
    EXPECT_EQ(CharWidth('A'), 2);
    fnt::field::kPixHeight.Set(font, 0);  // no font any more: nothing measures or draws
    EXPECT_EQ(CharWidth('A'), 0);
    EXPECT_EQ(GetFontHeight(), 0);
}

TEST(Text, EachFontHasItsMetrics) {
    const struct {
        std::uint16_t id;
        i16 height, charWidth, widthOfM, widthOf200;
    } cases[] = {
        {1001, 12, 7, 10, 6},  // Sandhill: proportional
        {1000, 12, 8, 8, 8},   // EGA8x12
        {0x800A, 7, 5, 5, 5},  // 5 x 7; 200 lies outside and measures as the default character
        {0x8000, 16, 16, 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        test::TestMachine m;
        SetFont(test::FontResource(c.id));
        EXPECT_EQ(GetFontHeight(), c.height);
        EXPECT_EQ(GetTextHeight(), c.height);
        EXPECT_EQ(GetCharWidth(), c.charWidth);
        EXPECT_EQ(CharWidth('M'), c.widthOfM);
        EXPECT_EQ(CharWidth(200), c.widthOf200);
    }
}

TEST(Text, TextWidthIsTheSumOfCharWidths) {
    const std::string texts[] = {"Velumark: NONAME.PCX", "Il1 WWW mmm", "", "\xC4\xD6\xDC \x80\x85\x89", "(no file)"};
    for (std::uint16_t id : {1001, 1000, 0x800A, 0x8000}) {
        test::TestMachine m;
        SetFont(test::FontResource(id));
        for (const std::string& text : texts) {
            int sum = 0;
            for (unsigned char c : text) sum += CharWidth(c);
            EXPECT_EQ(TextWidth(text.c_str(), static_cast<i16>(text.size())), sum) << id << " \"" << text << "\"";
            EXPECT_EQ(TextWidth(text.c_str(), -1), sum) << "up to the NUL";
        }
    }
}

// What `text` in `face` drawn at (x, y) looks like in a width x height port that
// was `background` before, for the opaque styles and for DrawChars.
std::string Expected(const fnt::Face& face, const std::string& text, int x, int y, int width, int height, bool opaque) {
    std::string art;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            char pixel = '.';
            int left = x;
            for (unsigned char c : text) {
                const fnt::Glyph& g = face.GlyphFor(c);
                if (px >= left && px < left + g.width && py >= y && py < y + face.pixelHeight)
                    pixel = g.Black(px - left, py - y) ? '#' : (opaque ? '.' : pixel);
                left += g.width;
            }
            art += pixel;
        }
        art += '\n';
    }
    return art;
}

TEST(Text, EveryFontDrawsItsGlyphsInTheirCells) {
    for (std::uint16_t id : {1001, 1000, 0x800A, 0x8000}) {
        SCOPED_TRACE(id);
        test::TestMachine m;
        void* font = test::FontResource(id);
        auto face = fnt::ReadFnt({static_cast<const std::uint8_t*>(font), 8192});
        ASSERT_TRUE(face.ok());
        const std::string text = id == 0x8000 ? "@ABC" : "Ag_?";
        const u16 port = Canvas(72, 24);
        SetFont(font);
        DrawText(text.c_str(), -1, 3, 4);
        EXPECT_EQ(test::Art(port), Expected(*face, text, 3, 4, 72, 24, true));
    }
}

// The strip the platform draws text from holds each glyph exactly as its bits
// say, whatever its width and place, and nothing of the bits a font may leave set
// past a glyph's width: random faces against the glyphs pixel by pixel.
TEST(Text, TheStripHoldsEachGlyphAndNothingElse) {
    std::mt19937 rng(20261231);
    for (int round = 0; round < 40; ++round) {
        fnt::Face face;
        face.pixelHeight = 1 + static_cast<int>(rng() % 20);
        face.first = 32;
        face.last = 32 + static_cast<int>(rng() % 40);
        for (int code = face.first; code <= face.last; ++code) {
            fnt::Glyph g;
            g.width = static_cast<int>(rng() % 30);
            g.rows.resize(static_cast<std::size_t>(g.RowBytes() * face.pixelHeight));
            for (auto& byte : g.rows) byte = static_cast<std::uint8_t>(rng());
            face.glyphs.push_back(std::move(g));
        }
        const stylink::Font font(face);
        const stylink::gfx::BitmapView& strip = font.strip();
        std::vector<int> owner(static_cast<std::size_t>(strip.rowBytes * 8), -1);
        for (int code = face.first; code <= face.last; ++code) {
            const stylink::gfx::Box box = font.GlyphBox(static_cast<std::uint8_t>(code));
            for (int x = box.x; x < box.x + box.width; ++x) owner[static_cast<std::size_t>(x)] = code;
        }
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.rowBytes * 8; ++x) {
                const std::uint8_t byte = strip.bits[y * strip.rowBytes + (x / 16) * 2 + (x % 16 < 8 ? 1 : 0)];
                const bool black = (byte >> (7 - x % 8)) & 1;
                const int code = owner[static_cast<std::size_t>(x)];
                const bool expected =
                    code >= 0 && face.GlyphFor(code).Black(x - font.GlyphBox(static_cast<std::uint8_t>(code)).x, y);
                ASSERT_EQ(black, expected) << "round " << round << " at (" << x << ", " << y << ")";
            }
    }
}

TEST(Text, EachStyleDrawsItsCells) {
    // A port half black (left) before the text goes on at (1, 1).
    const struct {
        void (*draw)(const char*, i16, i16, i16);
        const char* art;
    } cases[] = {
        {DrawText,  // black on white, over both halves
         "####....\n"
         "#.#.##..\n"
         "##.##...\n"
         "######..\n"
         "####....\n"},
        {DrawChars,  // only the black pixels: the black half stays black
         "####....\n"
         "######..\n"
         "#####...\n"
         "######..\n"
         "####....\n"},
        {DrawTitleText,  // white on black
         "####....\n"
         "##.#....\n"
         "#.#..#..\n"
         "#.......\n"
         "####....\n"},
        {DrawTextDisabled,  // on white, the glyphs' pixels where the grey is black
         "####....\n"
         "#....#..\n"
         "#...#...\n"
         "##.#.#..\n"
         "####....\n"},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        const u16 port = Canvas(8, 5);
        const Rect left{0, 0, 4, 5};
        PaintRect(&left, 0);
        SetFont(test::TinyFont());
        c.draw("AB", 2, 1, 1);
        EXPECT_EQ(test::Art(port), c.art);
    }
}

TEST(Text, TextIsClippedToThePortsClip) {
    test::TestMachine m;
    const u16 port = Canvas(8, 4);
    const Rect clip{2, 0, 3, 2};
    SetClipRect(&clip);
    SetFont(test::TinyFont());
    DrawChars("AZB", 3, 0, 0);  // 'Z' lies outside the font: the default character 'A'
    EXPECT_EQ(test::Art(port), "....#...\n..##....\n........\n........\n");
}

}  // namespace
