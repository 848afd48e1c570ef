// The shape tools' rasterizer drawn into small ports, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "src/editor/dispatch.h"
#include "src/editor/tools/round_rect.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "tests/host/graphics/art.h"
#include "tests/support/machine.h"

namespace {

// Draws figures with DrawRoundRect into small ports and compares the result, as rows of '#' for
// black and '.' for white, with pictures written out here. Figure makes a new port for each call,
// sets pattern, mode and pen size, draws, and returns the whole port as text. Where no picture is
// written out, FilledBetweenEdges turns an outline into the solid figure expected. Each test
// creates a TestMachine before its first drawing.
const u8 black[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const u8 gray[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// The figure drawn at (1, 1) of a port with a white margin of one pixel around r,
// so that anything drawn outside r shows.
std::string Figure(i16 width, i16 height, u16 corner, i16 thickness, const u8* pattern = black) {
    u16 error = 0;
    const u16 port = NewPort(static_cast<i16>(width + 2), static_cast<i16>(height + 2), 0, &error);
    EXPECT_EQ(error, 0);
    // DrawRoundRect takes no port, so the new one must be current before the drawing.
    SetPort(port);
    SetPattern(pattern);
    SetPatternMode(0);
    SetPenSize(thickness);
    const Rect r{1, 1, width, height};
    // One value serves both directions of the corner: 0 gives square corners, and 1000, larger
    // than the sides used here, gives an ellipse.
    DrawRoundRect(&r, corner, corner);
    EXPECT_EQ(GetPenSize(), thickness) << "the pen size is given back";
    return test::Art(port);
}

// Each row of an outline filled from its first black pixel to its last.
std::string FilledBetweenEdges(const std::string& outline) {
    // Each row has to end in a newline, since the step to the next row counts on finding one.
    std::string out;
    std::size_t start = 0;
    while (start < outline.size()) {
        const std::size_t end = outline.find('\n', start);
        std::string row = outline.substr(start, end - start);
        // A row like ".#..#." has first 1 and last 4, so four characters are replaced and it
        // becomes ".####.". A margin row has no '#' and is copied as it is.
        const std::size_t first = row.find('#'), last = row.rfind('#');
        if (first != std::string::npos) row.replace(first, last - first + 1, last - first + 1, '#');
        out += row + '\n';
        start = end + 1;
    }
    return out;
}

const char* const kOval20x14Thin =
    "......................\n"
    "........######........\n"
    ".....###......###.....\n"
    "....#............#....\n"
    "...#..............#...\n"
    "..#................#..\n"
    ".#..................#.\n"
    ".#..................#.\n"
    ".#..................#.\n"
    ".#..................#.\n"
    "..#................#..\n"
    "...#..............#...\n"
    "....#............#....\n"
    ".....###......###.....\n"
    "........######........\n"
    "......................\n";

// The ring has the outer edge of the thin oval; the extra thickness grows inward, three rows at
// the top and three columns at the sides.
const char* const kOval20x14Ring3 =
    "......................\n"
    "........######........\n"
    ".....############.....\n"
    "....##############....\n"
    "...#####......#####...\n"
    "..####..........####..\n"
    ".####............####.\n"
    ".###..............###.\n"
    ".###..............###.\n"
    ".####............####.\n"
    "..####..........####..\n"
    "...#####......#####...\n"
    "....##############....\n"
    ".....############.....\n"
    "........######........\n"
    "......................\n";

const char* const kOval20x14Solid =
    "......................\n"
    "........######........\n"
    ".....############.....\n"
    "....##############....\n"
    "...################...\n"
    "..##################..\n"
    ".####################.\n"
    ".####################.\n"
    ".####################.\n"
    ".####################.\n"
    "..##################..\n"
    "...################...\n"
    "....##############....\n"
    ".....############.....\n"
    "........######........\n"
    "......................\n";

// The Rect covers rows and columns 1 to 9 of the port, but the figure ends at 8, so it is 8 x 8.
const char* const kOval9x9 =
    "...........\n"
    "....##.....\n"
    "..##..##...\n"
    "..#....#...\n"
    ".##....##..\n"
    ".##....##..\n"
    "..#....#...\n"
    "..##..##...\n"
    "....##.....\n"
    "...........\n"
    "...........\n";

// The corner of 16 is cut to the height of 10, so each end curves over 5 columns and 20 of the 30
// in the top row are straight.
const char* const kCorner12On30x10 =
    "................................\n"
    "......####################......\n"
    "....########################....\n"
    "...###....................###...\n"
    "..##........................##..\n"
    ".##..........................##.\n"
    ".##..........................##.\n"
    "..##........................##..\n"
    "...###....................###...\n"
    "....########################....\n"
    "......####################......\n"
    "................................\n";

// The frame lies wholly inside the Rect: 2 pixels off each side of 20 x 14 leave a hollow of 16 x
// 10.
const char* const kFrame20x14Thickness2 =
    "......................\n"
    ".####################.\n"
    ".####################.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".##................##.\n"
    ".####################.\n"
    ".####################.\n"
    "......................\n";

TEST(RoundRect, FiguresOfTheShapeTools) {
    test::TestMachine m;
    const struct {
        const char* what;
        i16 width, height;
        u16 corner;
        i16 thickness;
        const char* art;
    } cases[] = {
        {"a closed one-pixel ellipse touching all four sides", 20, 14, 1000, 1, kOval20x14Thin},
        {"a three-pixel ring", 20, 14, 1000, 3, kOval20x14Ring3},
        {"the solid pen size fills the ellipse", 20, 14, 1000, kSolidPenSize, kOval20x14Solid},
        {"a two-pixel frame", 20, 14, 0, 2, kFrame20x14Thickness2},
        {"an odd size leaves the last row and column empty", 9, 9, 1000, 1, kOval9x9},
        {"corner 12 at thickness 2 grows to 16 across and is clamped to the height", 30, 10, 12, 2, kCorner12On30x10},
    };
    // The text compared includes the margin, so a stray pixel just outside the Rect fails as well.
    for (const auto& c : cases) EXPECT_EQ(Figure(c.width, c.height, c.corner, c.thickness), c.art) << c.what;
}

TEST(RoundRect, FilledFiguresHaveTheOutlinesEdges) {
    test::TestMachine m;
    EXPECT_EQ(Figure(20, 14, 1000, kSolidPenSize), FilledBetweenEdges(kOval20x14Thin));
    // This size has no picture above; the outline drawn by the same rasterizer sets the edges that
    // the solid figure must have.
    EXPECT_EQ(Figure(31, 17, 1000, kSolidPenSize), FilledBetweenEdges(Figure(31, 17, 1000, 1)));
    // A pen wider than half the figure fills it too.
    EXPECT_EQ(Figure(20, 14, 0, 8), FilledBetweenEdges(Figure(20, 14, 0, 1)));
    // Only the outermost black pixels of a row count, so a two-pixel frame serves as well as a
    // one-pixel one.
    EXPECT_EQ(Figure(20, 14, 0, kSolidPenSize), FilledBetweenEdges(kFrame20x14Thickness2));
}

TEST(RoundRect, OnePixelRectGivesOnePixelForEveryFigure) {
    test::TestMachine m;
    const std::string onePixel = "...\n.#.\n...\n";
    // A side of 1 is odd too, yet here the last row and column must not be left out, or nothing
    // would show.
    for (const u16 corner : {0, 1000})
        for (const i16 thickness : {i16{1}, i16{3}, kSolidPenSize})
            EXPECT_EQ(Figure(1, 1, corner, thickness), onePixel) << corner << " " << thickness;
}

TEST(RoundRect, DrawsWithTheCurrentPatternAlignedToThePort) {
    test::TestMachine m;
    // Black falls where x + y in the port is odd: the figure's corner at (1, 1) is white and (2,
    // 1) is black.
    const std::string art = Figure(6, 4, 0, kSolidPenSize, gray);
    EXPECT_EQ(art, "........\n..#.#.#.\n.#.#.#..\n..#.#.#.\n.#.#.#..\n........\n");
}

}  // namespace
