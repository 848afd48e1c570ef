// How the shown forms look: frames, title strips, buttons, fields, lists, boxes,
// texts and pictures where the forms place them, and nothing outside the
// rectangle GetWindowRect reports.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/bytes.h"
#include "abi/record_fields.h"
#include "host/dos/memory.h"
#include "host/dos/vectors.h"
#include "host/stylink/platform.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"

namespace {

// A view of the live screen memory and not a copy, so every call reads what is drawn at that
// moment. Coordinates have to stay within 640 x 400, as they index straight into the pixels.
struct Screen {
    const u8* pixels;
    bool Black(int x, int y) const {
        // A row is 80 bytes, read as words of 16 pixels, low byte first, with the leftmost pixel
        // in bit 15. For x = 204 these are bytes 24 and 25 of the row, and 204 % 16 = 12 selects
        // bit 3.
        const u16 word = static_cast<u16>(pixels[y * 80 + x / 16 * 2] | pixels[y * 80 + x / 16 * 2 + 1] << 8);
        return (word >> (15 - x % 16)) & 1;
    }
    int CountBlack(Rect r) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += Black(x, y);
        return n;
    }
};

struct Machine : test::TestMachine {
    Machine() {
        u16 error = 0;
        OpenResourceFile(VELUMARK_BINARY, &error);
        EXPECT_EQ(error, 0);
    }
    Screen screen() { return {dos::FarPointer(platform().graphics.screenPixels)}; }
    u16 Show(u16 form) {
        // Clears the whole screen, 32000 bytes, so that the black pixels counted afterwards come
        // from showing this form and not from an earlier one.
        std::memset(dos::FarPointer(platform().graphics.screenPixels), 0, 640 * 400 / 8);
        u16 error = 0;
        const u16 w = OpenForm(form, &error);
        EXPECT_EQ(error, 0);
        ShowWindow(w, 1, 1);
        return w;
    }
};

// For spots whose colour the layout alone decides, such as frames and empty insides. Captions and
// pictures are tested through Inked, which asks only for some black in an area and so does not
// depend on the shapes of the glyphs.
struct Pixel {
    int x, y;
    bool black;
    const char* what;
};
struct Inked {
    Rect area;
    const char* what;
};

// The outer rectangles follow from the forms' own. A frame adds 2 pixels on each side: the form
// 0xE890 at (216, 136, 176, 108) reports (214, 134, 180, 112). A title adds 17 more rows on top,
// so Canvas Size, at row 121 and 144 high, starts at row 102 and is 19 + 144 + 2 = 165 high. The
// canvas window has no frame and reports its rectangle unchanged.
TEST(FormLook, EachFormDrawsItsPartsWhereTheyLie) {
    const struct {
        u16 form;
        Rect outer;  // what GetWindowRect reports
        std::vector<Pixel> pixels;
        std::vector<Inked> inked;
    } cases[] = {
        {0x8035,
         {204, 102, 228, 165},
         {{204, 150, true, "frame"},
          {205, 150, true, "frame"},
          {206, 150, false, "background"},
          {300, 120, true, "line under the title"},
          {365, 240, true, "Ok: frame"},
          {367, 232, false, "Ok: inside"},
          {286, 160, true, "width field: frame"},
          {287, 160, false, "width field: empty"}},
         {{{206, 104, 224, 16}, "title"},
          {{231, 155, 42, 12}, "Width:"},
          {{230, 191, 46, 12}, "Height:"},
          {{367, 231, 30, 18}, "Ok caption"}}},
        {0xE890,
         {214, 134, 180, 112},
         {{214, 180, true, "frame"},
          {216, 180, false, "background"},
          {268, 210, true, "CANCEL: frame"},
          {269, 210, false, "CANCEL: inside"}},
         {{{264, 156, 88, 16}, "Printing..."}, {{270, 202, 60, 16}, "CANCEL caption"}}},
        {0x8032,
         {84, 66, 468, 286},
         {{307, 322, true, "OK: outer ring"}, {308, 322, true, "OK: inner ring"}, {309, 322, false, "OK: inside"}},
         {{{87, 69, 462, 170}, "the help picture"}, {{310, 314, 26, 16}, "OK caption"}}},
        {0x0BBE,
         {153, 57, 332, 314},
         {{178, 200, true, "file list: frame"},
          {178, 90, true, "directory line: frame"},
          {323, 260, true, "filter box"},
          {317, 341, true, "OK: outer ring"},
          {318, 341, true, "OK: inner ring"},
          {354, 210, true, "file name field: frame"},
          {323, 120, true, "drive list: frame"}},
         {{{155, 59, 328, 16}, "title"},
          {{318, 204, 28, 12}, "File:"},
          {{368, 236, 41, 12}, "Filter"},
          {{370, 333, 40, 16}, "Cancel caption"}}},
        {0x800E,
         {0, 29, 572, 336},
         {{4, 260, true, "pen-size box"},
          {9, 172, true, "button 0x801B: frame"},
          {11, 166, false, "0x801B: inside"},
          {29, 172, true, "button 0x801C: frame"}},
         {{{5, 239, 48, 51}, "pen-size picture"}}},
    };
    Machine m;
    for (const auto& c : cases) {
        const u16 w = m.Show(c.form);
        Rect outer{};
        GetWindowRect(w, &outer);
        EXPECT_EQ(outer.x, c.outer.x) << std::hex << c.form;
        EXPECT_EQ(outer.y, c.outer.y) << std::hex << c.form;
        EXPECT_EQ(outer.width, c.outer.width) << std::hex << c.form;
        EXPECT_EQ(outer.height, c.outer.height) << std::hex << c.form;
        const Screen s = m.screen();
        const int inside = s.CountBlack(outer);
        // The outer rectangle lies within the screen, so equal counts mean that no black pixel is
        // outside it. This holds only because Show cleared the screen first.
        EXPECT_EQ(s.CountBlack({0, 0, 640, 400}), inside) << std::hex << c.form << ": nothing outside";
        for (const Pixel& px : c.pixels)
            EXPECT_EQ(s.Black(px.x, px.y), px.black) << std::hex << c.form << ": " << px.what;
        for (const Inked& i : c.inked) EXPECT_GT(s.CountBlack(i.area), 0) << std::hex << c.form << ": " << i.what;
        HideWindow(w);
    }
}

TEST(FormLook, TheTitleIsDrawnFromTheWindowRecord) {
    Machine m;
    const u16 w = m.Show(0x8035);
    const Rect strip{206, 104, 224, 16};
    const int before = m.screen().CountBlack(strip);
    ASSERT_GT(before, 0);
    u8* record = GetWindowInfo(w);
    u16 error = 0;
    void* block = nullptr;
    // The new title goes into memory from the platform's allocator, because the record stores it
    // as a far pointer and needs an address it can express.
    AllocMemory(16, &block, &error);
    ASSERT_EQ(error, 0);
    std::memcpy(block, "Wider Title Text", 16);
    dos::PokeFar(record, port_record::kTitle, block);
    // The length has to change together with the pointer: the 16 characters fill the block with no
    // NUL behind them, so nothing else marks the end of the title.
    port_record::kTitleLength.Set(record, 16);
    // ShowWindow is called directly, without Show's clearing of the screen, so drawing the title
    // has to replace the old one. The last check depends on this: a count of 0 means the longer
    // title was erased too.
    ShowWindow(w, 1, 1);
    EXPECT_GT(m.screen().CountBlack(strip), before) << "the longer title the program put there";
    port_record::kTitleLength.Set(record, 0);
    ShowWindow(w, 1, 1);
    EXPECT_EQ(m.screen().CountBlack(strip), 0) << "an empty title";
}

}  // namespace
