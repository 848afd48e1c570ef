// Drop-downs on the screen: what they cover comes back when they close, the
// highlight, separators, an empty drop-down, the shift away from the right edge,
// the hit test and the item the keyboard starts from.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "tests/support/forms.h"
#include "tests/support/menus.h"
#include "tests/support/run.h"

namespace {

using Bits = std::vector<std::uint8_t>;

bool Black(const Bits& bits, int x, int y) { return test::ScreenBlack(bits, x, y); }

// The right and bottom edges are exclusive: a rectangle at x 0 with width 640 holds x 0 to 639,
// and one of width 0 holds nothing.
bool Inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// Pixels that differ between two screens outside the rectangles.
int ChangedOutside(const Bits& a, const Bits& b, std::initializer_list<Rect> rects) {
    // Compares the whole 640 by 400 screen pixel by pixel. The rectangles may overlap, since a
    // pixel in any one of them is exempt; with an empty list every difference counts.
    int changed = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inside = false;
            for (const Rect& r : rects) inside = inside || Inside(r, x, y);
            if (!inside && Black(a, x, y) != Black(b, x, y)) ++changed;
        }
    return changed;
}

// The title's highlight: inverted inside the bar.
Rect TitleHighlight(int i) {
    // One pixel wider than the title on both sides and one row short at the top. A title at x 2, y
    // 18 with width 32 in a bar 16 high gives x 1 to 34 and rows 19 to 33, so the bar's top row
    // must stay as it was.
    const Rect& t = menu.bar.menus[static_cast<std::size_t>(i)].titleRect;
    return {static_cast<i16>(t.x - 1), static_cast<i16>(t.y + 1), static_cast<i16>(t.width + 2),
            static_cast<i16>(menu.bar.metrics.barHeight - 1)};
}

// A screen with something on it besides the bar, so that restoring shows.
void PaintStripes() {
    // The stripes are meant in screen coordinates, so the screen's port has to be current before
    // painting.
    SetPort(GetScreenPort());
    // One black row in three, from y 40 down, leaves the bar untouched. On a blank background a
    // close that merely whitened the area would pass as a restore.
    for (i16 y = 40; y < 400; y += 3) {
        const Rect r{0, y, 640, 1};
        PaintRect(&r, 0);
    }
}

// Takes the screen before, while open and after closing. The highlight is switched on too, so that
// closing has to undo the inverted item and title as well as the box.
TEST(DropDown, ClosingPutsBackExactlyWhatItCovered) {
    test::MenuMachine m;
    PaintStripes();
    const Bits before = test::ScreenBits(m.platform());
    for (i16 i = 0; i < 3; ++i) {
        OpenDropDown(i);
        HighlightItem(InitialItem());
        const Bits open = test::ScreenBits(m.platform());
        // Without this the two checks that follow would also pass if nothing had been drawn at
        // all.
        EXPECT_NE(open, before) << "menu " << i;
        EXPECT_EQ(ChangedOutside(before, open, {PlacedOuterRect(menu.bar.menus[i]), TitleHighlight(i)}), 0)
            << "only the area saved is drawn over, menu " << i;
        CloseDropDown();
        EXPECT_EQ(test::ScreenBits(m.platform()), before) << "menu " << i;
        EXPECT_EQ(menu.dropDownOpen, 0);
    }
    // Opening one closes the other first.
    OpenDropDown(0);
    // Menu 0 is still open here. A single close must then bring back the first screen, which works
    // only if menu 0's background was put back before menu 1 saved what lies under it.
    OpenDropDown(1);
    EXPECT_EQ(menu.bar.openMenu, 1);
    CloseDropDown();
    EXPECT_EQ(test::ScreenBits(m.platform()), before);
}

// Works by comparing screens: a refused highlight must leave both the state and the pixels alone,
// an accepted one must invert exactly the item's rectangle.
TEST(DropDown, OnlyEnabledItemsTakeTheHighlight) {
    test::MenuMachine m;
    OpenDropDown(1);  // Edit: only Undo enabled
    const Bits plain = test::ScreenBits(m.platform());
    HighlightItem(2);
    EXPECT_EQ(menu.bar.highlightedItem, -1) << "Copy is disabled";
    EXPECT_EQ(test::ScreenBits(m.platform()), plain);
    HighlightItem(0);
    EXPECT_EQ(menu.bar.highlightedItem, 0);
    const Rect undo = ItemRect(0);
    const Bits lit = test::ScreenBits(m.platform());
    EXPECT_EQ(ChangedOutside(plain, lit, {undo}), 0);
    // Each pixel of the rectangle must differ, text and background alike. ASSERT stops at the
    // first miss instead of reporting thousands.
    for (int y = undo.y; y < undo.y + undo.height; ++y)
        for (int x = undo.x; x < undo.x + undo.width; ++x)
            ASSERT_NE(Black(plain, x, y), Black(lit, x, y)) << "the item's rectangle is inverted";
    // Taking the highlight off resets the pixels but not rememberedItem, which InitialItem relies
    // on when the menu is opened again.
    UnhighlightItem();
    EXPECT_EQ(test::ScreenBits(m.platform()), plain);
    EXPECT_EQ(menu.bar.menus[1].rememberedItem, 0) << "the highlight is remembered";
    CloseDropDown();
}

// Probes the edges of the item area with offsets from its placed top left corner, so the cases
// hold for any font size.
TEST(DropDown, TheHitTestFindsTheItemUnderThePoint) {
    test::MenuMachine m;
    EXPECT_EQ(ItemAt(10, 50), -1) << "nothing is open";
    OpenDropDown(0);
    const Rect inner = PlacedInnerRect(menu.bar.menus[0]);
    const i16 h = menu.bar.metrics.itemHeight;
    struct Case {
        int dx, dy, item;
    };
    // The item boundary lies one row lower than a plain division would put it. With items 16 high,
    // dy 16 still belongs to item 0 and dy 17 is the first row of item 1. The outer edges are not
    // shifted: with seven items dy 111 is item 6 and dy 112 is outside, as are dx -1 and dx equal
    // to the width.
    const Case cases[] = {
        {0, 0, 0},         {0, h, 0},   {0, h + 1, 1},        {inner.width - 1, 3 * h + 5, 3},
        {0, 7 * h - 1, 6}, {-1, 5, -1}, {inner.width, 5, -1}, {0, -1, -1},
        {0, 7 * h, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemAt(static_cast<i16>(inner.x + c.dx), static_cast<i16>(inner.y + c.dy)), c.item)
            << c.dx << "," << c.dy;
    CloseDropDown();
}

// Covers both keyboard rules: InitialItem prefers the remembered item as long as it is enabled,
// and StepEnabledItem walks in the given direction, wrapping at the ends and passing over disabled
// items.
TEST(DropDown, TheKeyboardStartsFromTheRememberedOrTheFirstEnabledItem) {
    test::MenuMachine m;
    OpenDropDown(1);
    EXPECT_EQ(InitialItem(), 0);
    EXPECT_EQ(StepEnabledItem(0, 1), 7) << "down from Undo skips to Paste From, the other enabled item";
    EXPECT_EQ(StepEnabledItem(7, 1), 0) << "and from there wraps to Undo";
    // Without a starting item there is nothing to step from, so -1 stays -1 even though enabled
    // items exist.
    EXPECT_EQ(StepEnabledItem(-1, 1), -1);
    CloseDropDown();

    // The range includes both ends, so Cut (15) to Rotate (21) become available and Paste can take
    // the highlight.
    EnableCommandRange(15, 21, 1);
    OpenDropDown(1);
    HighlightItem(3);
    CloseDropDown();
    OpenDropDown(1);
    EXPECT_EQ(InitialItem(), 3) << "Paste was highlighted last";
    CloseDropDown();
    // Command 17 is Paste, the remembered item, and 12 is Undo, the first one. With both off, the
    // fallback has to search on to index 1, and a step up from there has to pass index 0 before it
    // wraps to 7.
    EnableCommand(17, 0);
    EnableCommand(12, 0);
    OpenDropDown(1);
    EXPECT_EQ(InitialItem(), 1) << "Paste is disabled now: the first enabled item";
    EXPECT_EQ(StepEnabledItem(1, -1), 7) << "up from Cut wraps to Paste From";
    EXPECT_EQ(StepEnabledItem(7, -1), 6) << "and on up to Rotate";
    EXPECT_EQ(StepEnabledItem(2, 1), 4) << "down from Copy skips Paste";
    CloseDropDown();

    OpenDropDown(0);
    EXPECT_EQ(StepEnabledItem(6, 1), 0) << "down from Exit wraps to Open";
    CloseDropDown();
}

// A bar of the test's own: a drop-down with a separator, an empty one under a
// title without capitals, and one so far right that it must move left.
class OwnMenus : public ::testing::Test {
protected:
    // Resource 5000 holds the titles and 5001 to 5004 the drop-downs in title order, so title i
    // belongs to resource 5001 + i. The file is written once per test, and the tests build their
    // menus from it.
    OwnMenus() {
        // A title of 48 wide letters pushes the fourth title so far right that its drop-down does
        // not fit below it.
        const std::string wide(48, 'W');
        const std::vector<resfile::Resource> resources = {
            {5000, resfile::ResourceType::Raw,
             test::CompileMenuText(dir_.path(),
                                   "title \"Sep\"\ntitle \"none\"\ntitle \"" + wide + "\"\ntitle \"Far\"\n")},
            {5001, resfile::ResourceType::Raw,
             test::CompileMenuText(dir_.path(), "item 40 none \"One\"\nseparator\nitem 41 Alt-T \"Two\"\n")},
            {5002, resfile::ResourceType::Raw, test::CompileMenuText(dir_.path(), "")},
            {5003, resfile::ResourceType::Raw, test::CompileMenuText(dir_.path(), "item 42 none \"Wide\"\n")},
            {5004, resfile::ResourceType::Raw,
             test::CompileMenuText(dir_.path(), "item 43 none \"Alpha\"\nitem 44 none \"Beta\" \"hint\"\n")},
        };
        file_ = test::WriteProgramFile(dir_.path(), resources);
    }
    // Kept as a member so that the directory outlasts the constructor; the tests read file_ from
    // it later.
    test::TempDir dir_;
    std::filesystem::path file_;
};

TEST_F(OwnMenus, ATitleWithoutACapitalHasNoShortcut) {
    test::MenuMachine m(file_, 5000);
    ASSERT_EQ(m.buildError(), 0);
    // The low byte is the key's scan code, 1F for S and 21 for F.
    EXPECT_EQ(menu.bar.titleShortcuts[0], 0x011F) << "Alt-S";
    EXPECT_EQ(menu.bar.titleShortcuts[1], 0);
    EXPECT_EQ(menu.bar.titleShortcuts[3], 0x0121) << "Alt-F";
    // The unset shortcut is stored as 0, so a plain comparison with this event's key value would
    // match it and open the second menu. Zero has to be treated as no shortcut.
    u8 key[32] = {};
    key[0] = 4;  // a key event whose key value is 0
    EXPECT_EQ(HandleMenuKey(key), 0);
    EXPECT_EQ(menu.bar.openMenu, -1) << "no key opens a title without a shortcut";
}

TEST_F(OwnMenus, ASeparatorIsALineThatCannotBeChosen) {
    test::MenuMachine m(file_, 5000);
    ASSERT_EQ(m.buildError(), 0);
    OpenDropDown(0);
    const Rect inner = PlacedInnerRect(menu.bar.menus[0]);
    const MenuMetrics& metrics = menu.bar.metrics;
    // Skips item 0, then goes half the margin and half the font height into item 1. With an item
    // height of 16, a margin of 4 and a font height of 12 the line lies 16 + 2 + 6 = 24 rows below
    // the top of the items.
    const int lineY = inner.y + metrics.itemHeight + metrics.margin / 2 + metrics.fontHeight / 2;
    const Bits bits = test::ScreenBits(m.platform());
    for (int x = inner.x; x < inner.x + inner.width; ++x) ASSERT_TRUE(Black(bits, x, lineY)) << x;
    // A white pixel two rows higher shows that this is a thin line and not a filled row.
    EXPECT_FALSE(Black(bits, inner.x + 2, lineY - 2));
    // The separator takes up an item index of its own, so Two is item 2 and not 1.
    EXPECT_EQ(menu.bar.menus[0].items[1].enabled, 0);
    HighlightItem(1);
    EXPECT_EQ(menu.bar.highlightedItem, -1);
    EXPECT_EQ(StepEnabledItem(0, 1), 2) << "down from One skips the line";
    CloseDropDown();
}

// An open menu without items still counts as open and must be closed like the others, because its
// title is inverted until then.
TEST_F(OwnMenus, AnEmptyDropDownHighlightsOnlyItsTitle) {
    test::MenuMachine m(file_, 5000);
    ASSERT_EQ(m.buildError(), 0);
    const Bits before = test::ScreenBits(m.platform());
    OpenDropDown(1);
    EXPECT_EQ(menu.dropDownOpen, 1);
    const Rect& t = menu.bar.menus[1].titleRect;
    const Bits open = test::ScreenBits(m.platform());
    EXPECT_EQ(ChangedOutside(before, open, {TitleHighlight(1)}), 0);
    EXPECT_NE(open, before);
    EXPECT_EQ(InitialItem(), -1);
    // This point lies just under the title, where the first item would be if there were one.
    EXPECT_EQ(ItemAt(t.x, static_cast<i16>(t.y + t.height + 2)), -1);
    CloseDropDown();
    EXPECT_EQ(test::ScreenBits(m.platform()), before);
}

TEST_F(OwnMenus, ADropDownAtTheRightEdgeMovesLeft) {
    test::MenuMachine m(file_, 5000);
    ASSERT_EQ(m.buildError(), 0);
    const DropDownMenu& far = menu.bar.menus[3];
    // innerRect keeps the position before the shift; PlacedInnerRect gives the one used on the
    // screen. If the title were not far enough right the two would agree and the test would prove
    // nothing.
    ASSERT_GE(far.innerRect.x + far.innerRect.width, 640) << "the test needs a drop-down that reaches the edge";
    PaintStripes();
    const Bits before = test::ScreenBits(m.platform());
    OpenDropDown(3);
    const Rect inner = PlacedInnerRect(far);
    EXPECT_EQ(inner.x + inner.width, 639) << "ends one pixel before the edge";
    EXPECT_EQ(PlacedOuterRect(far).x, inner.x - 2);
    // Hit test, item rectangle and saved area must use the same shifted position. A point one
    // pixel left of the placed items is outside, although the shift moved the box that way.
    EXPECT_EQ(ItemAt(static_cast<i16>(inner.x + 1), static_cast<i16>(inner.y + 1)), 0);
    EXPECT_EQ(ItemAt(static_cast<i16>(inner.x - 1), static_cast<i16>(inner.y + 1)), -1);
    HighlightItem(1);
    const Rect beta = ItemRect(1);
    EXPECT_EQ(beta.x, inner.x);
    const Bits open = test::ScreenBits(m.platform());
    EXPECT_EQ(ChangedOutside(before, open, {PlacedOuterRect(far), TitleHighlight(3)}), 0) << "drawn where it was saved";
    CloseDropDown();
    EXPECT_EQ(test::ScreenBits(m.platform()), before);
}

}  // namespace
