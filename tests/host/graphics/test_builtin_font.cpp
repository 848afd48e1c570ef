// The built-in font: a glyph for every printable ASCII character, distinct from
// one another, inside its cell; other codes show as '?'.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/stylink/graphics/builtin_font.h"
#include "src/platform/ports.h"
#include "tests/host/graphics/art.h"
#include "tests/support/machine.h"

namespace {

// Character c drawn alone into a one-cell port, as text.
std::string Glyph(test::TestMachine& m, char c) {
    u16 error = 0;
    const u16 port = NewPort(8, 12, 0, &error);
    const auto surface = stylink::gfx::OpenSurface(m.platform(), port);
    stylink::gfx::DrawBuiltinText(m.platform(), *surface, {0, 0}, std::string(1, c));
    std::string art = test::Art(port);
    DisposePort(port, 0, &error);
    return art;
}

TEST(BuiltinFont, EveryPrintableCharacterHasItsOwnGlyph) {
    test::TestMachine m;
    std::set<std::string> seen;
    for (int c = 33; c <= 126; ++c) {
        const std::string art = Glyph(m, static_cast<char>(c));
        EXPECT_NE(art, test::Blank(8, 12)) << static_cast<char>(c);
        EXPECT_TRUE(seen.insert(art).second) << static_cast<char>(c) << " looks like another";
        // Glyphs keep off the cell's first column and last two columns, so that
        // letters stand apart.
        for (int row = 0; row < 12; ++row) {
            const std::string line = art.substr(static_cast<std::size_t>(row * 9), 8);
            EXPECT_EQ(line[0], '.') << static_cast<char>(c);
            EXPECT_EQ(line.substr(6), "..") << static_cast<char>(c);
        }
    }
    EXPECT_EQ(Glyph(m, ' '), test::Blank(8, 12));
    EXPECT_EQ(Glyph(m, '\x07'), Glyph(m, '?'));
    EXPECT_EQ(Glyph(m, '\xe9'), Glyph(m, '?'));
}

}  // namespace
