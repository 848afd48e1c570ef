// The menu bar and its drop-downs: building from the menu resources, the
// geometry, drawing, highlighting and enabling by command.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/text.h"
#include "tests/support/forms.h"
#include "tests/support/menus.h"
#include "tests/support/run.h"

namespace {

constexpr int kScreenWidth = 640;

using test::ScreenBlack;

i16 Width(const char* text) { return TextWidth(text, -1); }

// Starts from 0, so an empty list gives 0.
i16 Widest(std::initializer_list<const char*> texts) {
    i16 widest = 0;
    for (const char* t : texts) widest = std::max(widest, Width(t));
    return widest;
}

// Derives the expected geometry from the font's own measures instead of fixed pixels, apart from
// the bar's top at y 18 and the left start at x 2.
TEST(MenuBar, TheShippedMenusGiveThreeTitlesLaidOutFromTheLeft) {
    test::MenuMachine m;
    const MenuBar& bar = menu.bar;
    const i16 charWidth = GetCharWidth(), barHeight = static_cast<i16>(GetFontHeight() + 4);
    EXPECT_EQ(bar.rect.x, 0);
    EXPECT_EQ(bar.rect.y, 18);
    EXPECT_EQ(bar.rect.width, kScreenWidth);
    EXPECT_EQ(bar.rect.height, barHeight);

    struct Title {
        const char* text;
        u16 shortcut;
        std::size_t items;
    };
    // The shortcuts carry the scan code of the title's capital in the low byte: 21 for F, 12 for E
    // and 23 for H.
    const Title titles[] = {{"File", 0x0121, 7}, {"Edit", 0x0112, 8}, {"Help", 0x0123, 1}};
    ASSERT_EQ(bar.titles.size(), 3u);
    // Running left edge of the next title. A title is its text plus one character width on both
    // sides, and the next one follows without a gap. With a character width of 7 and a text 18
    // wide, File covers x 2 to 33 and Edit starts at 34.
    i16 x = 2;
    for (std::size_t i = 0; i < 3; ++i) {
        const DropDownMenu& d = bar.menus[i];
        EXPECT_EQ(bar.titles[i], titles[i].text);
        EXPECT_EQ(bar.titleShortcuts[i], titles[i].shortcut) << titles[i].text;
        EXPECT_EQ(d.items.size(), titles[i].items) << titles[i].text;
        EXPECT_EQ(d.titleRect.x, x) << titles[i].text;
        EXPECT_EQ(d.titleRect.y, 18);
        EXPECT_EQ(d.titleRect.width, Width(titles[i].text) + 2 * charWidth) << titles[i].text;
        EXPECT_EQ(d.titleRect.height, barHeight);
        x = static_cast<i16>(x + d.titleRect.width);
        // The items start under the bar, one pixel left of the title; the area
        // saved around them holds the frame, its shadow and a pixel more.
        EXPECT_EQ(d.innerRect.x, d.titleRect.x - 1);
        // The extra row is where the frame goes. With a bar 16 high, the bar ends at row 33, the
        // frame is row 34 and the items start at row 35.
        EXPECT_EQ(d.innerRect.y, 18 + barHeight + 1);
        EXPECT_EQ(d.innerRect.height, static_cast<int>(titles[i].items) * barHeight);
        EXPECT_EQ(d.outerRect.x, d.innerRect.x - 2);
        EXPECT_EQ(d.outerRect.y, d.innerRect.y - 1);
        // Two columns on the left leave three on the right, and one row above leaves three below.
        // Seven items of 16 rows give an inner height of 112 and an outer one of 116.
        EXPECT_EQ(d.outerRect.width, d.innerRect.width + 5);
        EXPECT_EQ(d.outerRect.height, d.innerRect.height + 4);
        // -1 stands for none, here and in openMenu and highlightedItem below; 0 would be a real
        // index.
        EXPECT_EQ(d.rememberedItem, -1);
    }
    EXPECT_EQ(bar.openMenu, -1);
    EXPECT_EQ(bar.highlightedItem, -1);
    EXPECT_EQ(menu.dropDownOpen, 0);
}

TEST(MenuBar, ItemsCarryTheirCommandsShortcutsAndHints) {
    test::MenuMachine m;
    struct Item {
        std::size_t menuIndex, item;
        u16 command, shortcut;
        const char* text;
    };
    // A sample of the items, by menu and item index. The text keeps its tab and hint, and a
    // shortcut of 0 means the item has none. Command codes do not follow the order of the items:
    // Set Font... is 22 between 9 and 10.
    const Item items[] = {
        {0, 0, 5, 0, "Open..."},
        {0, 1, 6, 0x011F, "Save\tAlt-S"},
        {0, 2, 7, 0, "Save As..."},
        {0, 3, 8, 0, "Resize"},
        {0, 4, 9, 0, "Print..."},
        {0, 5, 22, 0, "Set Font..."},
        {0, 6, 10, 0x012D, "Exit\tAlt-X"},
        {1, 0, 12, 0, "Undo"},
        {1, 1, 15, 0, "Cut"},
        {1, 4, 18, 0, "Copy to File..."},
        {1, 6, 21, 0, "Rotate"},
        {2, 0, 30, 0x013B, "Help\tF1"},
    };
    for (const Item& i : items) {
        const MenuItem& got = menu.bar.menus[i.menuIndex].items[i.item];
        EXPECT_EQ(got.command, i.command) << i.text;
        EXPECT_EQ(got.shortcut, i.shortcut) << i.text;
        EXPECT_EQ(got.text, i.text);
    }
    // The hints stand in a column one character right of the widest label.
    const i16 charWidth = GetCharWidth();
    // Labels are measured without their hints, since a hint does not push the column further
    // right.
    const i16 fileLabels = Widest({"Open...", "Save", "Save As...", "Resize", "Print...", "Set Font...", "Exit"});
    const i16 editLabels = Widest({"Undo", "Cut", "Copy", "Paste", "Copy to File...", "Invert", "Rotate"});
    // With hints the column is the widest label plus one character. Without hints it is 0, yet the
    // gap is still part of the drop-down's width.
    EXPECT_EQ(menu.bar.menus[0].shortcutColumn, fileLabels + charWidth);
    EXPECT_EQ(menu.bar.menus[1].shortcutColumn, 0) << "Edit has no hints";
    EXPECT_EQ(menu.bar.menus[2].shortcutColumn, Width("Help") + charWidth);
    // Widest label, gap, widest hint, and two more character widths.
    EXPECT_EQ(menu.bar.menus[0].innerRect.width, fileLabels + charWidth + Widest({"Alt-S", "Alt-X"}) + 2 * charWidth);
    EXPECT_EQ(menu.bar.menus[1].innerRect.width, editLabels + charWidth + 2 * charWidth)
        << "the column's space counts without hints too";
}

// Checks the pixels of the bar in three parts: its top and bottom rows, which the letters must not
// touch, the titles, and the strip beyond the last title.
TEST(MenuBar, IsDrawnAsLightTitlesOnADarkStrip) {
    test::MenuMachine m;
    const auto bits = test::ScreenBits(m.platform());
    const Rect& bar = menu.bar.rect;
    for (int x = 0; x < kScreenWidth; ++x) {
        EXPECT_TRUE(ScreenBlack(bits, x, bar.y)) << x;
        EXPECT_TRUE(ScreenBlack(bits, x, bar.y + bar.height - 1)) << x;
        EXPECT_FALSE(ScreenBlack(bits, x, bar.y - 1)) << "nothing above the bar: " << x;
    }
    for (const DropDownMenu& d : menu.bar.menus) {
        // Counts white pixels within one title. The threshold only proves that letters were drawn,
        // not what they look like.
        int light = 0;
        for (int y = bar.y; y < bar.y + bar.height; ++y)
            for (int x = d.titleRect.x; x < d.titleRect.x + d.titleRect.width; ++x) light += !ScreenBlack(bits, x, y);
        EXPECT_GT(light, 20) << "the title's letters";
    }
    // To the right of the last title the strip must be solid up to the screen's edge.
    const DropDownMenu& last = menu.bar.menus.back();
    for (int y = bar.y; y < bar.y + bar.height; ++y)
        for (int x = last.titleRect.x + last.titleRect.width; x < kScreenWidth; ++x)
            ASSERT_TRUE(ScreenBlack(bits, x, y)) << x << "," << y;
}

// The state is decided by command code, not by position: 15 to 21 inclusive start disabled, while
// Undo (12) and Set Font... (22) lie just outside that range and stay enabled.
TEST(MenuBar, StartUpDisablesCutToRotateAndNothingElse) {
    test::MenuMachine m;
    for (const DropDownMenu& d : menu.bar.menus)
        for (const MenuItem& item : d.items)
            EXPECT_EQ(item.enabled, item.command >= 15 && item.command <= 21 ? 0 : 1) << item.text;
}

// Two menus share command 41, so the test can tell whether the search stops at its first match in
// menu order.
TEST(MenuBar, EnableCommandChangesTheFirstItemThatCarriesTheCommand) {
    test::TempDir dir;
    const std::vector<resfile::Resource> resources = {
        {5000, resfile::ResourceType::Raw, test::CompileMenuText(dir.path(), "title \"One\"\ntitle \"Two\"\n")},
        {5001, resfile::ResourceType::Raw,
         test::CompileMenuText(dir.path(), "item 40 none \"A\"\nitem 41 none \"B\"\n")},
        {5002, resfile::ResourceType::Raw, test::CompileMenuText(dir.path(), "item 41 none \"C\"\n")},
    };
    test::MenuMachine m(test::WriteProgramFile(dir.path(), resources), 5000);
    ASSERT_EQ(m.buildError(), 0);
    // References into the built menus: enabling and disabling change the items in place, so b and
    // c show the new state without being fetched again.
    const MenuItem& b = menu.bar.menus[0].items[1];
    const MenuItem& c = menu.bar.menus[1].items[0];
    EnableCommand(41, 0);
    EXPECT_EQ(b.enabled, 0);
    EXPECT_EQ(c.enabled, 1) << "a later item with the same command stays";
    // Neither 99 nor any code from 42 to 60 is on these menus; an unknown command is ignored
    // rather than treated as an error.
    EnableCommand(99, 0);
    EnableCommandRange(42, 60, 0);
    EXPECT_EQ(menu.bar.menus[0].items[0].enabled, 1) << "commands no item carries change nothing";
    // The upper end is part of the range, otherwise B (41) would stay disabled.
    EnableCommandRange(40, 41, 1);
    EXPECT_EQ(b.enabled, 1);
}

TEST(MenuBar, AMissingMenuResourceEndsTheBuildWithItsCode) {
    test::TempDir dir;
    // Two titles need two drop-downs, 5001 and 5002, and only the first is put into the file.
    const std::vector<resfile::Resource> resources = {
        {5000, resfile::ResourceType::Raw, test::CompileMenuText(dir.path(), "title \"One\"\ntitle \"Two\"\n")},
        {5001, resfile::ResourceType::Raw, test::CompileMenuText(dir.path(), "item 40 none \"A\"\n")},
    };
    const auto file = test::WriteProgramFile(dir.path(), resources);
    {
        // The block ends this machine before the next is built, since both work on the one global
        // menu.
        test::MenuMachine m(file, 5000);
        EXPECT_NE(m.buildError(), 0) << "drop-down 5002 is missing";
    }
    test::MenuMachine m(file, 4999);
    EXPECT_NE(m.buildError(), 0) << "no bar resource";
    const auto bits = test::ScreenBits(m.platform());
    // A screen of zero bytes has no black pixel, so a failed build must not leave even an empty
    // bar behind.
    EXPECT_EQ(std::count(bits.begin(), bits.end(), 0), static_cast<long>(bits.size())) << "nothing drawn";
}

}  // namespace
