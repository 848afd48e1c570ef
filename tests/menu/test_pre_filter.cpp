// The pre-filter: pen and key events as the platform delivers them, offered to
// MenuPreFilter as the main loop offers them, and the menu-command events it
// posts.
#include <gtest/gtest.h>

#include <vector>

#include "abi/bytes.h"
#include "abi/event_record.h"
#include "abi/keys.h"
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "tests/support/menus.h"

namespace {

// Indexes the table from A, so only the capitals A to Z are valid. Because the constants built
// from it are constexpr, an index outside the table would not compile.
constexpr u16 AltScan(char letter) { return kLetterScanCodes[letter - 'A']; }
constexpr u16 kAltE = AltScan('E'), kAltF = AltScan('F'), kAltH = AltScan('H'), kAltS = AltScan('S'),
              kAltX = AltScan('X');

// Equality compares the three members, so whole vectors can be compared: a missing, extra or
// reordered event fails the test.
struct Posted {
    u16 menuIndex, item, command;
    bool operator==(const Posted&) const = default;
};

// Sends hand-made events through the filter one at a time. What an event does depends on those
// before it, through the open menu, the highlight and the caret held in the global menu and the
// machine, so the order of calls within a test matters.
class PreFilter : public ::testing::Test {
protected:
    // Drops what starting up may have queued, so that a test begins with an empty queue.
    PreFilter() { m_.platform().events.queue.clear(); }

    // The result tells who gets the event: 1 means the menus used it up, 0 means it goes on to the
    // window.
    u8 Offer(u8* event) { return MenuPreFilter(event); }

    // The point counts in the coordinates of the window the event belongs to. The record starts
    // zeroed, so fields not set here are 0.
    u8 Pen(u16 type, int x, int y, bool down) {
        u8 event[kEventRecordSize] = {};
        SetEventType(event, type);
        SetEventState(event, down ? 1 : 0);
        SetEventPoint(event, static_cast<i16>(x), static_cast<i16>(y));
        return Offer(event);
    }
    u8 Down(int x, int y) { return Pen(kPenDown, x, y, true); }
    // Moves made through this helper have the tip down; a move with the tip up needs Pen itself.
    u8 Move(int x, int y) { return Pen(kPenMoved, x, y, true); }
    u8 Up(int x, int y) { return Pen(kPenUp, x, y, false); }

    // The flag decides how the code is read: 0x47 with it is the Home key, without it the letter
    // G.
    u8 Key(u16 code, bool nonCharacter) {
        u8 event[kEventRecordSize] = {};
        SetEventType(event, kKeyEvent);
        SetEventKey(event, code, nonCharacter ? 1 : 0);
        return Offer(event);
    }
    u8 Char(u16 code) { return Key(code, false); }
    u8 Scan(u16 code) { return Key(code, true); }

    // The menu-command events posted since the last call.
    std::vector<Posted> TakePosted() {
        // Picks out the menu commands in the order they were posted, then empties the queue, other
        // events included, so the next call reports only what came after.
        std::vector<Posted> posted;
        auto& queue = m_.platform().events.queue;
        for (const auto& e : queue)
            if (EventTypeOf(e.record.data()) == kMenuCommandEvent)
                posted.push_back(
                    {MenuIndexOf(e.record.data()), MenuItemOf(e.record.data()), MenuCommandOf(e.record.data())});
        queue.clear();
        return posted;
    }

    // The middle of title i, and of item k of drop-down i.
    int TitleX(int i) const { return menu.bar.menus[i].titleRect.x + menu.bar.menus[i].titleRect.width / 2; }
    int BarY() const { return menu.bar.rect.y + menu.bar.rect.height / 2; }
    // Aims at the middle of the row: with items 16 high starting at y 35, item 2 gives 35 + 32 + 8
    // = 75. It uses the position before any shift, which is right for the shipped menus because
    // none of them reaches the right edge.
    int ItemY(int i, int k) const {
        return menu.bar.menus[i].innerRect.y + k * menu.bar.metrics.itemHeight + menu.bar.metrics.itemHeight / 2;
    }

    test::MenuMachine m_;
};

// Opening from the keyboard highlights an item at once, unlike a pen on the title. Nothing is
// posted until Enter, which closes the menu as well.
TEST_F(PreFilter, AltFOpensFileDownMovesEnterChooses) {
    EXPECT_EQ(Scan(kAltF), 1);
    EXPECT_EQ(menu.bar.openMenu, 0);
    EXPECT_EQ(menu.bar.highlightedItem, 0) << "Open..., the first enabled item";
    EXPECT_EQ(Scan(kScanDown), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 1);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ(Char(kKeyEnter), 1);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{0, 1, 6}}));
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_EQ(menu.dropDownOpen, 0);
}

TEST_F(PreFilter, ItemShortcutsWorkWithOrWithoutAnOpenDropDown) {
    struct Case {
        u16 scan;
        Posted posted;
    };
    // Save, Exit and Help, each tried with nothing open and then with Edit open. None of them is
    // on Edit, so a shortcut has to be looked up in all menus and not just in the open one.
    const Case cases[] = {{kAltS, {0, 1, 6}}, {kAltX, {0, 6, 10}}, {kScanF1, {2, 0, 30}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.scan), 1) << c.scan;
        EXPECT_EQ(TakePosted(), (std::vector<Posted>{c.posted})) << c.scan;
        EXPECT_EQ(Scan(kAltE), 1);
        EXPECT_EQ(menu.bar.openMenu, 1);
        EXPECT_EQ(Scan(c.scan), 1) << c.scan;
        EXPECT_EQ(TakePosted(), (std::vector<Posted>{c.posted})) << c.scan;
        EXPECT_EQ(menu.bar.openMenu, -1) << "the drop-down closes before the command runs";
    }
}

TEST_F(PreFilter, ADisabledItemsShortcutPassesOnAndChangesNothing) {
    // Command 6 is Save. Its shortcut is then treated as a key the menus do not know, except that
    // it leaves the open menu alone.
    EnableCommand(6, 0);
    EXPECT_EQ(Scan(kAltE), 1);
    EXPECT_EQ(Scan(kAltS), 0);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ(menu.bar.openMenu, 1) << "the open drop-down stays open";
}

TEST_F(PreFilter, LeftAndRightWrapRoundTheTitles) {
    EXPECT_EQ(Scan(kAltH), 1);
    EXPECT_EQ(Scan(kScanRight), 1);
    EXPECT_EQ(menu.bar.openMenu, 0) << "right from Help opens File";
    // Two steps down leave File's highlight on item 2. That is what File must come back with after
    // Help was opened in between, and three steps up from there go 2, 1, 0 and wrap to 6.
    EXPECT_EQ(Scan(kScanDown), 1);
    EXPECT_EQ(Scan(kScanDown), 1);
    EXPECT_EQ(Scan(kScanLeft), 1);
    EXPECT_EQ(menu.bar.openMenu, 2) << "left from File opens Help";
    EXPECT_EQ(Scan(kScanRight), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 2) << "File starts where it was left";
    EXPECT_EQ(Scan(kScanUp), 1);
    EXPECT_EQ(Scan(kScanUp), 1);
    EXPECT_EQ(Scan(kScanUp), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 6) << "up from Open wraps to Exit";
    EXPECT_EQ(Char(kKeyEsc), 1);
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(PreFilter, KeysTheMenusDoNotUseCloseTheDropDownAndPassOn) {
    struct Case {
        const char* what;
        u16 code;
        bool nonCharacter;
    };
    // One character and two non-character keys. The result is 0 whether a menu is open or not: the
    // menu closes, but the key still reaches the window.
    const Case cases[] = {{"a character", 'a', false}, {"Home", 0x47, true}, {"F2", 0x3C, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Key(c.code, c.nonCharacter), 0) << c.what << " with nothing open";
        EXPECT_EQ(Scan(kAltF), 1);
        EXPECT_EQ(Key(c.code, c.nonCharacter), 0) << c.what;
        EXPECT_EQ(menu.bar.openMenu, -1) << c.what;
    }
    EXPECT_EQ(Char(kKeyEnter), 0) << "Enter with nothing open is the window's";
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(PreFilter, EnterWithoutAHighlightClosesAndChoosesNothing) {
    EXPECT_EQ(Scan(kAltE), 1);
    // Takes away the highlight that opening by key has set. Enter is still used up, because a menu
    // was open when it came.
    HighlightItem(-1);
    EXPECT_EQ(Char(kKeyEnter), 1);
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_TRUE(TakePosted().empty());
}

// The highlight follows the pen, and the lift posts the item under it. The lift returns 1 here
// because it chose something; lifts that choose nothing return 0.
TEST_F(PreFilter, DraggingFromATitleAndLiftingOnAnItemChoosesIt) {
    EXPECT_EQ(Down(TitleX(0), BarY()), 1);
    EXPECT_EQ(menu.bar.openMenu, 0);
    EXPECT_EQ(menu.bar.highlightedItem, -1) << "a pen on the title highlights no item";
    EXPECT_EQ(Move(TitleX(0), ItemY(0, 2)), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 2);
    EXPECT_EQ(Move(TitleX(0), ItemY(0, 3)), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 3);
    EXPECT_EQ(Up(TitleX(0), ItemY(0, 3)), 1);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{0, 3, 8}}));
    EXPECT_EQ(menu.bar.openMenu, -1);
}

TEST_F(PreFilter, DraggingAlongTheBarOpensEachTitleInTurn) {
    EXPECT_EQ(Down(TitleX(0), BarY()), 1);
    EXPECT_EQ(Move(TitleX(1), BarY()), 1);
    EXPECT_EQ(menu.bar.openMenu, 1);
    EXPECT_EQ(Move(TitleX(2), BarY()), 1);
    EXPECT_EQ(menu.bar.openMenu, 2);
    // Closing does not end the drag: the next move back onto Help opens it again without a new
    // pen-down.
    EXPECT_EQ(Move(600, BarY()), 1);
    EXPECT_EQ(menu.bar.openMenu, -1) << "the bar beyond the titles closes it";
    EXPECT_EQ(Move(TitleX(2), BarY()), 1);
    EXPECT_EQ(Move(300, 300), 1) << "moves with the tip down are the menus' wherever they go";
    EXPECT_EQ(menu.bar.openMenu, 2) << "outside the bar and the drop-down nothing changes";
    // The lift ends the drag, closes the menu and, having chosen nothing, is passed on.
    EXPECT_EQ(Up(300, 300), 0);
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(PreFilter, LiftingOnADisabledItemOrAwayChoosesNothing) {
    struct Case {
        const char* what;
        int x, y;
    };
    const Case cases[] = {{"on Cut, disabled", TitleX(1), ItemY(1, 1)}, {"far away", 400, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(Down(TitleX(1), BarY()), 1) << c.what;
        // Puts the highlight on Undo first, so that a stale highlight would be noticed: the lift
        // must go by where the pen is then, not by the item it passed earlier.
        EXPECT_EQ(Move(TitleX(1), ItemY(1, 0)), 1);
        EXPECT_EQ(menu.bar.highlightedItem, 0);
        EXPECT_EQ(Move(c.x, c.y), 1);
        EXPECT_EQ(Up(c.x, c.y), 0) << c.what;
        EXPECT_EQ(menu.bar.openMenu, -1) << c.what;
        EXPECT_TRUE(TakePosted().empty()) << c.what;
    }
}

// A lift on the title itself is the one that leaves the menu open. From then on it behaves as if
// opened by key, with an initial highlight, and a second tap chooses.
TEST_F(PreFilter, ATapOnATitleLeavesItOpenForATapOnAnItem) {
    EXPECT_EQ(Down(TitleX(0), BarY()), 1);
    EXPECT_EQ(Up(TitleX(0), BarY()), 0);
    EXPECT_EQ(menu.bar.openMenu, 0);
    EXPECT_EQ(menu.bar.highlightedItem, 0) << "its initial item";
    EXPECT_EQ(Down(TitleX(0), ItemY(0, 6)), 1);
    EXPECT_EQ(menu.bar.highlightedItem, 6);
    EXPECT_EQ(Up(TitleX(0), ItemY(0, 6)), 1);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{0, 6, 10}}));
}

TEST_F(PreFilter, APenDownElsewhereClosesTheDropDownAndGoesOn) {
    EXPECT_EQ(Scan(kAltF), 1);
    // The press both closes the menu and returns 0, so a single tap beside the menu also works on
    // the window beneath.
    EXPECT_EQ(Down(300, 300), 0);
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_EQ(Up(300, 300), 0);
    // The bar's empty part belongs to the menus, so the press is used up although it opens
    // nothing.
    EXPECT_EQ(Down(600, BarY()), 1) << "the bar where there is no title";
    EXPECT_EQ(menu.bar.openMenu, -1);
    EXPECT_EQ(Up(600, BarY()), 0);
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(PreFilter, TheCaretHidesWhileTheMenusAreInUse) {
    SetCaretPosition(300, 300);
    ShowCaret(1);
    EXPECT_EQ(Scan(kAltF), 1);
    EXPECT_EQ(IsCaretVisible(), 0);
    // Moving to the next title closes one menu and opens another. The caret's state must be noted
    // only on the first opening; noting it again here would record it as hidden, and Esc would not
    // bring it back.
    EXPECT_EQ(Scan(kScanRight), 1);
    EXPECT_EQ(IsCaretVisible(), 0);
    EXPECT_EQ(Char(kKeyEsc), 1);
    EXPECT_EQ(IsCaretVisible(), 1) << "back as it was";

    EXPECT_EQ(Down(TitleX(0), BarY()), 1);
    EXPECT_EQ(IsCaretVisible(), 0);
    // Lifting away from the menu is another way to close it and must restore the caret just like
    // Esc.
    EXPECT_EQ(Up(500, 300), 0);
    EXPECT_EQ(IsCaretVisible(), 1);

    // A caret the program hid since stays hidden through every later close: a
    // shortcut, a pen-down beside the bar, a menu opened and closed.
    ShowCaret(0);
    // No menu is open at this point, so there is nothing to restore. A close that still applied
    // the state noted at an earlier opening would show the caret against the program's wish.
    EXPECT_EQ(Scan(kAltS), 1);
    EXPECT_EQ(IsCaretVisible(), 0) << "a shortcut";
    EXPECT_EQ(Down(500, 300), 0);
    EXPECT_EQ(IsCaretVisible(), 0) << "a pen-down elsewhere";
    EXPECT_EQ(Scan(kAltF), 1);
    EXPECT_EQ(Char(kKeyEsc), 1);
    EXPECT_EQ(IsCaretVisible(), 0) << "a menu opened and closed";
}

TEST_F(PreFilter, PenPointsAreTakenInTheirWindowsCoordinates) {
    u16 error = 0;
    // The dialog lies away from the screen's corner, so window and screen coordinates differ and a
    // missing conversion shows up.
    const u16 window = OpenForm(0x8035, &error);  // Canvas Size, at (206, 121)
    ASSERT_EQ(error, 0);
    ShowWindow(window, 1, 1);
    SetPort(GetScreenPort());
    // Opening and showing the form may queue events of its own; they are dropped before the menus
    // are used.
    m_.platform().events.queue.clear();
    EXPECT_EQ(Scan(kAltF), 1);
    Rect r;
    GetPortRect(window, &r);
    // From here on points are relative to the dialog. A screen point (18, 59) becomes (-188, -62)
    // for a window at (206, 121), so the filter has to add the window's origin, negative values
    // included.
    m_.platform().events.eventWindow = window;
    // Save in the drop-down, as the dialog's window sees it.
    EXPECT_EQ(Down(TitleX(0) - r.x, ItemY(0, 1) - r.y), 1);
    EXPECT_EQ(Up(TitleX(0) - r.x, ItemY(0, 1) - r.y), 1);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{0, 1, 6}}));
}

TEST_F(PreFilter, EventsOfAWindowTheMenusIgnorePassUntouched) {
    u16 error = 0;
    const u16 window = OpenForm(0x8035, &error);
    ASSERT_EQ(error, 0);
    u8* record = GetWindowInfo(window);
    // The bit is added to the flags already there, so the window's other properties stay as they
    // were.
    port_record::kFlags.Set(record, static_cast<u16>(PortFlags(record) | kIgnoredByMenus));
    m_.platform().events.eventWindow = window;
    EXPECT_EQ(Scan(kAltF), 0);
    EXPECT_EQ(Scan(kAltS), 0);
    EXPECT_EQ(menu.bar.openMenu, -1);
    // Window 0 is not ignored, so Alt-F opens File. Switching back then shows that the test is
    // made per event: Esc from the ignored window is passed on and File stays open.
    m_.platform().events.eventWindow = 0;
    EXPECT_EQ(Scan(kAltF), 1);
    m_.platform().events.eventWindow = window;
    EXPECT_EQ(Char(kKeyEsc), 0);
    EXPECT_EQ(menu.bar.openMenu, 0) << "nor do they close one";
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(PreFilter, MenuCommandsAndOtherEventsPass) {
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kMenuCommandEvent);
    // The filter sees the events it has posted itself when the main loop fetches them. It must let
    // them through, or a chosen command would never reach the code that runs it.
    SetMenuChoice(event, 0, 0, 10);
    EXPECT_EQ(Offer(event), 0);
    SetEventType(event, kNullEvent);
    EXPECT_EQ(Offer(event), 0);
    // Hovering over a title must not open it; only a move with the tip down counts as a drag.
    EXPECT_EQ(Pen(kPenMoved, TitleX(0), BarY(), false), 0) << "a pen moving with the tip up";
    EXPECT_EQ(menu.bar.openMenu, -1);
}

}  // namespace
