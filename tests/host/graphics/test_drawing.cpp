// Drawing into the current port: lines and pens, rectangles, frames, pattern
// modes, and the pen state operations.
#include <gtest/gtest.h>

#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "tests/host/graphics/art.h"
#include "tests/support/machine.h"

namespace {

// Bit 7 is the leftmost pixel, so 0xaa and 0x55 are opposite rows and half of each 8 x 8 cell is
// black.
constexpr u8 kChecker[8] = {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55};

// A fresh current port of the given size.
u16 Canvas(i16 width, i16 height) {
    u16 error = 0;
    const u16 port = NewPort(width, height, 0, &error);
    EXPECT_EQ(error, 0);
    SetPort(port);
    return port;
}

TEST(Drawing, LinesFollowThePen) {
    // The pen is a square reaching right and down from the point: size 2 along y = 1 from x = 1 to
    // 4 blackens columns 1 to 5 of rows 1 and 2. Size 32767 at (2, 2) must fill to the port's
    // edges, although 2 + 32767 no longer fits an i16.
    const struct {
        i16 pen;
        i16 x0, y0, x1, y1;
        const char* art;
    } cases[] = {
        {1, 1, 1, 6, 1, "........\n.######.\n........\n........\n........\n"},
        {1, 6, 3, 1, 0, ".#......\n..##....\n....##..\n......#.\n........\n"},
        {1, 3, 2, 3, 2, "........\n........\n...#....\n........\n........\n"},
        {2, 1, 1, 4, 1, "........\n.#####..\n.#####..\n........\n........\n"},
        {3, 0, 0, 2, 2, "###.....\n####....\n#####...\n.####...\n..###...\n"},
        {32767, 2, 2, 2, 2, "........\n........\n..######\n..######\n..######\n"},
    };
    for (const auto& c : cases) {
        // A new machine for each case keeps the pen size set by one from reaching the next.
        test::TestMachine m;
        const u16 port = Canvas(8, 5);
        SetPenSize(c.pen);
        PenLine(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(test::Art(port), c.art) << "pen " << c.pen;
    }
}

TEST(Drawing, InvertingShapesTwiceLeavesNothing) {
    test::TestMachine m;
    const u16 port = Canvas(40, 20);
    test::Paint("#.#.##..###\n.#..#.#...#\n");
    const std::string before = test::Art(port);
    SetPatternMode(2);
    SetPattern(kChecker);
    const Rect r{5, 3, 20, 9};
    // A pixel inverted k times in one pass is inverted 2k times after two, so overlaps between
    // shapes cancel out. A shape that set or cleared pixels, or covered different ones the second
    // time, would leave traces.
    for (int pass = 0; pass < 2; ++pass) {
        SetPenSize(4);
        PenLine(1, 1, 30, 17);
        PenLine(35, 2, 3, 6);
        InvertRect(&r, 3);
        InvertFrame(1, &r, 0);
        InvertFrame(0x0202, &r, 4);
        FillFrame(1, &r, 3);
        FillRect(&r, 2);
        // Without this check, calls that drew nothing at all would pass the final comparison.
        if (pass == 0) {
            EXPECT_NE(test::Art(port), before);
        }
    }
    EXPECT_EQ(test::Art(port), before);
}

TEST(Drawing, RectanglesAndFrames) {
    // The rect covers columns 2 to 5 of rows 1 to 3. The second ring around it has its top edge at
    // y = -1, off the port, so the two-ring picture has one full row above and two below.
    const Rect r{2, 1, 4, 3};
    const struct {
        const char* what;
        void (*draw)(const Rect*);
        const char* art;
    } cases[] = {
        {"PaintRect", [](const Rect* x) { PaintRect(x, 0); },
         "..........\n..####....\n..####....\n..####....\n..........\n.........."},
        {"DrawFrame 1: the ring just outside", [](const Rect* x) { DrawFrame(1, x, 0); },
         ".######...\n.#....#...\n.#....#...\n.#....#...\n.######...\n.........."},
        {"DrawFrame 2: two rings", [](const Rect* x) { DrawFrame(2, x, 0); },
         "########..\n##....##..\n##....##..\n##....##..\n########..\n########.."},
        {"DrawFrame with shadow", [](const Rect* x) { DrawFrame(0x0241, x, 0); },
         ".######...\n.#....##..\n.#....##..\n.#....##..\n.#######..\n..######.."},
        {"PaintRect rounded", [](const Rect* x) { PaintRect(x, 1); },
         "..........\n...##.....\n..####....\n...##.....\n..........\n.........."},
        {"DrawFrame style 0 draws nothing", [](const Rect* x) { DrawFrame(0, x, 0); },
         "..........\n..........\n..........\n..........\n..........\n.........."},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        const u16 port = Canvas(10, 6);
        c.draw(&r);
        // The pictures leave off the last newline that Art writes, so it is added here.
        EXPECT_EQ(test::Art(port), std::string(c.art) + "\n") << c.what;
    }
}

TEST(Drawing, GetFrameRectCoversEverythingTheFrameDraws) {
    const Rect inner{10, 20, 30, 40};
    // Each ring adds 1 on every side, so width 30 becomes 32, then 34. The shadow of 0x0241 adds
    // one more at the right and bottom only: 33 wide and 43 high, with the corner still at (9,
    // 19).
    const struct {
        u16 style;
        Rect outer;
    } cases[] = {{1, {9, 19, 32, 42}}, {2, {8, 18, 34, 44}}, {0x0241, {9, 19, 33, 43}}, {0x0608, {9, 19, 33, 43}}};
    for (const auto& c : cases) {
        test::TestMachine m;
        Rect outer{};
        GetFrameRect(c.style, &inner, &outer);
        EXPECT_EQ(outer.x, c.outer.x) << c.style;
        EXPECT_EQ(outer.y, c.outer.y) << c.style;
        EXPECT_EQ(outer.width, c.outer.width) << c.style;
        EXPECT_EQ(outer.height, c.outer.height) << c.style;
    }
}

TEST(Drawing, PatternModes) {
    // Left half black; a vertical-stripes pattern over the whole port.
    constexpr u8 kStripes[8] = {0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc};
    // 0xcc is 11001100, so against the black left half the columns hold all four pairings of old
    // pixel and pattern pixel, two columns each. In mode 2, columns 0 and 1 go white, 4 and 5 go
    // black and the rest stay.
    const struct {
        u16 mode;
        const char* row;
    } cases[] = {
        {0, "##..##..\n"},  // replace
        {1, "..##....\n"},  // black pattern pixels clear
        {2, "..####..\n"},  // black pattern pixels invert
        {3, "######..\n"},  // only black pattern pixels drawn
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        const u16 port = Canvas(8, 1);
        test::Paint("####....\n");
        SetPattern(kStripes);
        EXPECT_EQ(SetPatternMode(c.mode), 0);
        EXPECT_EQ(GetPatternMode(), c.mode);
        const Rect all{0, 0, 8, 1};
        FillRect(&all, 0);
        EXPECT_EQ(test::Art(port), c.row) << "mode " << c.mode;
    }
}

TEST(Drawing, DrawingIsClippedToTheClipRect) {
    test::TestMachine m;
    const u16 port = Canvas(8, 4);
    // The clip is columns 1 to 5 of rows 1 and 2. The erased line empties row 1 there, and the
    // vertical line, cut to the same two rows, puts back only column 5.
    const Rect clip{1, 1, 5, 2};
    SetClipRect(&clip);
    const Rect all{-3, -3, 20, 20};
    PaintRect(&all, 0);
    EraseLine(0, 1, 7, 1);
    SetPixel(0, 0);
    DrawLine(5, 0, 5, 3);
    EXPECT_EQ(test::Art(port),
              "........\n"
              ".....#..\n"
              ".#####..\n"
              "........\n");
}

TEST(Pen, SettersReturnWhatWasInForce) {
    test::TestMachine m;
    EXPECT_EQ(GetPenSize(), 1);
    EXPECT_EQ(SetPenSize(6), 1);
    EXPECT_EQ(SetPenSize(32767), 6);
    EXPECT_EQ(GetPenSize(), 32767);
    EXPECT_EQ(SetPatternMode(3), 0);
    EXPECT_EQ(SetPatternMode(9), 3);  // no such mode: unchanged
    EXPECT_EQ(GetPatternMode(), 3);
    u8 got[8] = {};
    GetPattern(got);
    EXPECT_EQ(got[0], 0xff);
    SetPattern(kChecker);
    GetPattern(got);
    EXPECT_EQ(got[1], 0x55);
}

TEST(Rects, Arithmetic) {
    test::TestMachine m;
    Rect r{};
    SetRect(&r, 10, 20, 30, 40);
    Rect c{};
    CopyRect(&r, &c);
    EXPECT_EQ(c.x + c.y + c.width + c.height, 100);
    // The inset takes 2 from each side, so width drops by 4 to 26, y becomes 22 and height 36. The
    // negative inset further down grows it again: y is 22 - 3 = 19 and height 36 + 6 = 42.
    InsetRect(&c, 2);
    EXPECT_EQ(c.x, 12);
    EXPECT_EQ(c.width, 26);
    InsetRect(&c, -3);
    EXPECT_EQ(c.y, 19);
    EXPECT_EQ(c.height, 42);
    OffsetRect(&c, -9, 1);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 20);
    // Left and top edges are inside, right and bottom are not: 10 + 30 = 40 is the first x
    // outside, 39 the last inside.
    const struct {
        i16 x, y;
        u16 inside;
    } points[] = {{10, 20, 1}, {39, 59, 1}, {40, 20, 0}, {10, 60, 0}, {9, 30, 0}};
    for (const auto& p : points) EXPECT_EQ(PointInRect(p.x, p.y, &r), p.inside) << p.x << "," << p.y;
}

}  // namespace
