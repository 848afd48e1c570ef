// The contents of the shipped resources that the program reads itself: the menus
// and the fill patterns, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/stylink/resources/resource_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One menu entry before packing. A `shortcut` of 0 means the entry has none; otherwise the low
// byte is the key's code and the high byte is 1, so Alt-S is 0x011F, matching the code 0x1F and
// non-character flag 1 that the event tests expect.
struct Item {
    std::uint16_t command;
    std::uint16_t shortcut;
    const char* text;
};

// Appends the low byte first, whatever the host's byte order: 0x011F becomes 1F 01.
void Word(Bytes& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

void Text(Bytes& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

// Packs a count word, then for each item two words and a zero-terminated text. Items vary in
// length, so a reader has to walk them in order. The Help menu takes 2 + 4 + 8 = 14 bytes.
Bytes DropDown(const std::vector<Item>& items) {
    Bytes out;
    Word(out, static_cast<std::uint16_t>(items.size()));
    for (const Item& i : items) {
        Word(out, i.command);
        Word(out, i.shortcut);
        Text(out, i.text);
    }
    return out;
}

// Copies the bytes out, because `state` ends with this call. A failed lookup is recorded and gives
// an empty vector, so the caller's comparison fails instead of reading a missing value.
Bytes Resource(std::uint16_t id) {
    stylink::ResourceState state;
    EXPECT_TRUE(stylink::OpenResourceFileAt(state, VELUMARK_BINARY).ok());
    auto bytes = stylink::FindResource(state, id);
    EXPECT_TRUE(bytes.ok()) << "resource " << id;
    return bytes.ok() ? Bytes(bytes->begin(), bytes->end()) : Bytes{};
}

TEST(ResourceSet, TheMenusHoldTheirTitlesItemsCommandsAndShortcuts) {
    Bytes bar;
    Word(bar, 3);
    for (const char* title : {"File", "Edit", "Help"}) Text(bar, title);

    const Bytes file = DropDown({{5, 0, "Open..."},
                                 {6, 0x011F, "Save\tAlt-S"},
                                 {7, 0, "Save As..."},
                                 {8, 0, "Resize"},
                                 {9, 0, "Print..."},
                                 {22, 0, "Set Font..."},
                                 {10, 0x012D, "Exit\tAlt-X"}});
    const Bytes edit = DropDown({{12, 0, "Undo"},
                                 {15, 0, "Cut"},
                                 {16, 0, "Copy"},
                                 {17, 0, "Paste"},
                                 {18, 0, "Copy to File..."},
                                 {20, 0, "Invert"},
                                 {21, 0, "Rotate"},
                                 {23, 0, "Paste From..."}});
    const Bytes help = DropDown({{30, 0x013B, "Help\tF1"}});

    EXPECT_EQ(Resource(0x0FA0), bar);
    EXPECT_EQ(Resource(0x0FA1), file);
    EXPECT_EQ(Resource(0x0FA2), edit);
    EXPECT_EQ(Resource(0x0FA3), help);
    // Guards the expected data itself: the titles take 2 + 5 + 5 + 5 = 17 bytes, and a typing slip
    // that changes a length shows here.
    EXPECT_EQ(bar.size() + file.size() + edit.size() + help.size(), 17u + 99 + 98 + 14);
}

// Eight patterns of eight bytes each, 64 in all. Comparing whole vectors also fixes their order
// and the resource's length.
TEST(ResourceSet, TheFillPatternsAreTheEightOfThePalette) {
    const Bytes expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x00, 0xFF,
                         0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                         0x55, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C, 0xF8, 0xFF, 0x80, 0x80, 0x80,
                         0xFF, 0x08, 0x08, 0x08, 0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71};
    EXPECT_EQ(Resource(0x8004), expected);
}

TEST(ResourceSet, ThePrinterStringSetIsLaidOutAsTheFormatSays) {
    const Bytes set = Resource(0xE88E);
    // Stops the test on a wrong size, since the iterators and indexes below would run past a
    // shorter set.
    ASSERT_EQ(set.size(), 130u);
    EXPECT_EQ(Bytes(set.begin(), set.begin() + 4), (Bytes{'S', 'S', 7, 0}));
    EXPECT_EQ(Bytes(set.begin() + 4, set.begin() + 16), Bytes(12, 0));
    // The offsets are words starting at byte 16, so 16 + 8 * 2 = 32. Seven strings need eight
    // offsets, and the last one sits at 16 + 7 * 2 = 30.
    EXPECT_EQ(set[16], 32) << "the first string follows the 8 offsets";
    EXPECT_EQ(set[30], 130) << "the last offset is the size of the set";
}

}  // namespace
