// DefaultEvent operating the parts of shown forms, driven by the headless pen and
// keys: buttons, double taps, the pen-size choices, entry fields and lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/platform.h"
#include "src/platform/controls.h"
#include "src/platform/events.h"
#include "src/platform/fields.h"
#include "src/platform/lists.h"
#include "src/platform/records.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"
#include "tests/support/pbm.h"
#include "tests/support/run.h"

namespace {

// What a test keeps of one fetched event: its type and the two words that EventControl and
// ControlEventFlag read from the record. They are copies, so they outlive the record, which is a
// local buffer of Fetch.
struct Event {
    u16 type = 0;
    u16 word17 = 0;
    u16 word21 = 0;
};

// A test machine with the program's resource file open, which has to come before Show because the
// forms are opened from that file. A test hands in a script of pen and key input, shows a form,
// then alternates Step with checks of what the platform made of the input.
struct Machine : test::TestMachine {
    explicit Machine(std::string_view script) : test::TestMachine(script) {
        u16 error = 0;
        OpenResourceFile(VELUMARK_BINARY, &error);
        EXPECT_EQ(error, 0);
    }
    u16 Show(u16 form) {
        u16 error = 0;
        const u16 w = OpenForm(form, &error);
        EXPECT_EQ(error, 0);
        ShowWindow(w, 1, 1);
        return w;
    }
    // Fetches events and leaves each to the platform, as the main loop does when
    // nothing else takes them, until `inputs` pen or key events have come and
    // nothing more is queued.
    std::vector<Event> Step(int inputs = 1) {
        std::vector<Event> seen;
        int taken = 0;
        // Both conditions are needed. The count keeps the loop going until the scripted input has
        // come, and the queue test makes it fetch what was posted in answer as well, such as type
        // 9 after a button tap. Stopping at the count alone would leave those events to the next
        // step.
        while (taken < inputs || !platform().events.queue.empty()) {
            Fetch(seen);
            const u16 type = seen.back().type;
            // Types 0 to 2 and 4 use up the count. Posted results such as 8, 9, 10 and 12 land in
            // `seen` without being counted.
            if (type <= 2 || type == 4) ++taken;
        }
        return seen;
    }

private:
    void Fetch(std::vector<Event>& seen) {
        u8 event[kEventRecordSize];
        u16 error = 0;
        GetEvent(event, &error);
        // The copy is taken before DefaultEvent gets the same record, so a test sees the event as
        // it was fetched.
        seen.push_back({EventTypeOf(event), EventControl(event), ControlEventFlag(event)});
        DefaultEvent(event, &error);
        EXPECT_EQ(error, 0);
    }
};

bool Has(const std::vector<Event>& events, u16 type, u16 id) {
    for (const Event& e : events)
        if (e.type == type && e.word17 == id) return true;
    return false;
}

// Gives the first event of that type, or null if there is none. The pointer goes into the caller's
// vector, so the vector has to outlive it; a temporary from Step will do only for a comparison
// within the same expression.
const Event* Find(const std::vector<Event>& events, u16 type) {
    for (const Event& e : events)
        if (e.type == type) return &e;
    return nullptr;
}

// On the screen Ok starts at (206 + 160, 121 + 109) = (366, 230) and Cancel at (241, 233). So
// (375, 240) is on Ok and (250, 240) on Cancel, while (250, 300) is well below Cancel, whose last
// row is 248.
TEST(DefaultEvent, AButtonPostsType9WhenTheTipLiftsOnIt) {
    // Canvas Size at (206, 121): Ok at (160, 109, 32, 20), Cancel at (35, 112, 56, 16).
    Machine m("tap 375 240\ndown 250 240\nmove 250 300\nup\nwait 1000\ntap 250 240\n");
    m.Show(0x8035);
    EXPECT_TRUE(Has(m.Step(), 9, 0x8033)) << "tap on Ok";
    const auto away = m.Step();
    EXPECT_FALSE(Has(away, 9, 0x8038)) << "lifted away from Cancel";
    const auto cancel = m.Step(2);
    EXPECT_TRUE(Has(cancel, 9, 0x8038));
    EXPECT_EQ(Find(cancel, 8), nullptr) << "the earlier tap was a second ago";
}

TEST(DefaultEvent, ASecondTapSoonAfterPostsType8WithANonZeroWordAt21) {
    // The second tap has to give type 9 as well as type 8: a double tap is reported on top of the
    // ordinary press, not instead of it. The third tap follows with no wait at all, so only the
    // fact that the pair is already used up keeps it from posting another type 8.
    Machine m("tap 375 240\nwait 100\ntap 375 240\ntap 375 240\n");
    m.Show(0x8035);
    EXPECT_EQ(Find(m.Step(), 8), nullptr);
    const auto second = m.Step(2);
    EXPECT_TRUE(Has(second, 9, 0x8033));
    const Event* e = Find(second, 8);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->word17, 0x8033);
    EXPECT_NE(e->word21, 0);
    EXPECT_EQ(Find(m.Step(), 8), nullptr) << "a third tap starts afresh";
}

TEST(DefaultEvent, PenSizeButtonsAreOneGroupOfChoices) {
    // The canvas window at (0, 29): pen size 3 at (5, 227, 26, 8), 6 at (5, 250, 31, 8).
    Machine m("tap 15 260\nwait 1000\ntap 15 283\n");
    const u16 w = m.Show(0x800E);
    // Looks the control up by its id on every call, so a check reads the value as it stands after
    // the latest step.
    auto value = [w](u16 id) { return ControlValue(GetControlRecord(w, GetControlHandle(w, id))); };
    const auto first = m.Step();
    EXPECT_TRUE(Has(first, 9, 0x802A));
    // Checking all six ids proves that the tap set one choice and left the others at 0. The window
    // starts at row 29, so pen size 3 covers rows 256 to 263; the tap at row 260 hits it, and its
    // id is the third, 0x802A.
    for (u16 id = 0x8028; id <= 0x802D; ++id) EXPECT_EQ(value(id), id == 0x802A ? 1 : 0) << std::hex << id;
    EXPECT_TRUE(Has(m.Step(2), 9, 0x802D));
    for (u16 id = 0x8028; id <= 0x802D; ++id) EXPECT_EQ(value(id), id == 0x802D ? 1 : 0) << std::hex << id;
}

TEST(DefaultEvent, EntryFieldsTakeTheCaretKeysAndTab) {
    // Width field at (81, 33, 72, 12) of the dialog at (206, 121).
    Machine m("tap 300 160\ntype 12x\nkey Backspace\nkey Left\nkey Del\ntype 5\nkey Tab\ntype 7\n");
    const u16 w = m.Show(0x8035);
    u8* width = GetFieldRecord(w, GetFieldHandle(w, 0x8036));
    u8* height = GetFieldRecord(w, GetFieldHandle(w, 0x8037));
    u16 error = 0;
    // The height starts at 400 so that the last check can tell replacing from inserting: a 7 typed
    // into unselected text would leave the old digits around it.
    SetFieldValue(height, 1, 400, &error);
    m.Step(2);  // down and up: fields and lists act on the pen going down
    // The keys 1, 2 and x. The field takes the letter like any other character, and only reading
    // it as a number fails.
    m.Step(3);
    char text[80];
    GetFieldText(width, text, sizeof text, &error);
    EXPECT_STREQ(text, "12x");
    GetFieldValue(width, &error);
    EXPECT_EQ(error, stylink::kErrNotANumber);
    // Backspace turns 12x into 12, Left puts the caret between the 1 and the 2, Del removes the 2,
    // and the 5 goes in after the 1.
    m.Step(4);
    GetFieldText(width, text, sizeof text, &error);
    EXPECT_STREQ(text, "15") << "backspace, left, delete, then 5";
    EXPECT_EQ(GetFieldValue(width, &error), 15);
    EXPECT_EQ(error, 0);
    m.Step(2);
    EXPECT_EQ(GetFieldValue(height, &error), 7) << "Tab selects the next field whole; typing replaces it";
}

TEST(DefaultEvent, FieldTextSelectionAndValues) {
    Machine m("");
    const u16 w = m.Show(0x0BBE);
    u8* f = GetFieldRecord(w, GetFieldHandle(w, 0x0BBC));
    u16 error = 0;
    // The length 10 ends the text just before "junk". The calls below pass -1 instead, which takes
    // the text up to its NUL.
    SetFieldText(f, "NONAME.PCXjunk", 10, &error);
    char text[80];
    EXPECT_EQ(GetFieldText(f, text, sizeof text, &error), 10);
    EXPECT_STREQ(text, "NONAME.PCX");
    EXPECT_EQ(GetFieldText(f, text, 5, &error), 4) << "cut to the buffer";
    EXPECT_STREQ(text, "NONA");
    const std::string tooLong(200, 'a');
    SetFieldText(f, tooLong.c_str(), -1, &error);
    EXPECT_EQ(GetFieldText(f, text, sizeof text, &error), 79) << "a field holds 79 characters";
    // Spaces around the number and a single sign are accepted. An empty text, a space between
    // digits, hexadecimal notation and two signs are not, and neither is 99999, which is more than
    // the 32767 an i16 can hold.
    const struct {
        const char* text;
        bool number;
        i16 value;
    } numbers[] = {{"640", true, 640}, {" -12 ", true, -12}, {"+7", true, 7},     {"", false, 0},
                   {"6 4", false, 0},  {"0x10", false, 0},   {"99999", false, 0}, {"+-1", false, 0}};
    for (const auto& n : numbers) {
        SetFieldText(f, n.text, -1, &error);
        const i16 v = GetFieldValue(f, &error);
        EXPECT_EQ(error == 0, n.number) << n.text;
        if (n.number) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }
}

// The list starts on the screen at (155 + 24, 76 + 37) = (179, 113), so a tap at row 130 is 17
// pixels down, in the second row: item 2. The box shows 240 / 12 = 20 rows, so with 30 items the
// first one shown has index 10 at most.
TEST(DefaultEvent, ListsSelectChooseAndScrollByPenAndKeys) {
    // The file list at (24, 37, 112, 240) of the dialog at (155, 76): rows of 12.
    Machine m("tap 200 130\ntap 200 130\nkey Down\nkey End\ntap 286 348\nkey Home\n");
    const u16 w = m.Show(0x0BBE);
    u8* list = GetListRecord(w, GetListHandle(w, 0x0BBD));
    std::string items;
    for (int i = 1; i <= 30; ++i) items += "item" + std::to_string(i) + "|";
    u16 error = 0;
    SetListItems(list, items.c_str(), &error);
    DrawList(list);
    // Selections count from 1, with 0 for none, while `top` is an index from 0. This is a
    // reference into the open window, so each check below sees the scrolling done so far.
    const auto& model = m.platform().windows.open.back()->lists[0];

    const auto tap = m.Step(2);
    EXPECT_TRUE(Has(tap, 12, 0x0BBD));
    EXPECT_EQ(GetListSelection(list), 2);
    const auto again = m.Step(2);
    const Event* chosen = Find(again, 10);
    ASSERT_NE(chosen, nullptr) << "a tap on the selected item chooses it";
    EXPECT_NE(chosen->word21, 0);
    EXPECT_TRUE(Has(m.Step(), 12, 0x0BBD));
    EXPECT_EQ(GetListSelection(list), 3);
    m.Step();
    EXPECT_EQ(GetListSelection(list), 30);
    EXPECT_EQ(model.top, 10u) << "the last item is shown";
    m.Step(2);
    EXPECT_EQ(model.top, 10u) << "the strip's down arrow stops at the end";
    m.Step();
    EXPECT_EQ(GetListSelection(list), 1);
    EXPECT_EQ(model.top, 0u);

    char text[80];
    EXPECT_EQ(GetListItemText(list, 30, text, sizeof text), 6);
    EXPECT_STREQ(text, "item30");
    EXPECT_EQ(GetListItemText(list, 31, text, sizeof text), 0);
    // A match needs the whole item. Every entry begins with "item", yet searching for that alone
    // gives 0, the answer when nothing matches.
    EXPECT_EQ(FindListItem(list, "item7"), 7);
    EXPECT_EQ(FindListItem(list, "item"), 0);
    SelectListItem(list, 25);
    EXPECT_EQ(GetListSelection(list), 25);
    // Item 25 has index 24. The two bounds only require it to be among the 20 rows from `top` on,
    // not in a particular row.
    EXPECT_LE(model.top, 24u);
    EXPECT_GT(model.top + 20, 24u);
    SetListItems(list, "", &error);
    EXPECT_EQ(GetListSelection(list), 0);
    EXPECT_EQ(GetListItemText(list, 1, text, sizeof text), 0);
}

TEST(DefaultEvent, TheStripScrollsAListLongerThanItsBox) {
    // The drive list at (169, 37, 24, 58): four rows; its strip's arrows at the right.
    Machine m("tap 344 166\ntap 344 166\ntap 344 166\ntap 344 118\n");
    const u16 w = m.Show(0x0BBE);
    u8* list = GetListRecord(w, GetListHandle(w, 0x0BBA));
    u16 error = 0;
    SetListItems(list, "A:|C:|D:|E:|F:|G:|", &error);
    const auto& model = m.platform().windows.open.back()->lists[1];
    // Four of the six drives fit, so `top` can reach 6 - 4 = 2. Three taps on the down arrow give
    // 1, 2 and 2 again, and the tap on the up arrow goes back to 1.
    for (std::size_t expected : {1u, 2u, 2u, 1u}) {
        m.Step(2);
        EXPECT_EQ(model.top, expected);
    }
}

}  // namespace

namespace {

TEST(DefaultEvent, AHiddenControlIsNeitherDrawnNorPressed) {
    Machine m("tap 375 240\n");
    u16 error = 0;
    // The form is opened here rather than through Show, because the byte at 23 of the control
    // record has to be changed after the record exists and before ShowWindow draws.
    const u16 w = OpenForm(0x8035, &error);
    u8* ok = GetControlRecord(w, GetControlHandle(w, 0x8033));
    ok[23] = 0xFF;
    ShowWindow(w, 1, 1);
    const u8* screen = dos::FarPointer(m.platform().graphics.screenPixels);
    // Ok would fill the 20 rows from 121 + 109 = 230 to 249, at 80 bytes a row.
    for (int y = 230; y < 250; ++y)
        for (int x = 366 / 8; x < 398 / 8; ++x)
            EXPECT_EQ(screen[y * 80 + x], 0) << "nothing drawn at " << x * 8 << "," << y;
    EXPECT_FALSE(Has(m.Step(), 9, 0x8033));
}

}  // namespace

namespace {

TEST(DefaultEvent, ADoubleTapSelectsAFieldWholeAndLongTextScrollsToTheCaret) {
    // Width field at (81, 33, 72, 12) of the dialog at (206, 121).
    Machine m("tap 300 160\ntype 123456789012345\nwait 1000\ntap 300 160\ntap 300 160\ntype 9\n");
    const u16 w = m.Show(0x8035);
    u8* width = GetFieldRecord(w, GetFieldHandle(w, 0x8036));
    const auto& field = m.platform().windows.open.back()->fields[0];
    m.Step(2);
    m.Step(15);
    EXPECT_GT(field.scroll, 0u) << "the first characters scrolled out of the box";
    EXPECT_EQ(field.caret, 15u);
    // The script waits 1000 before this tap, so it starts a new pair instead of joining the tap
    // that opened the field.
    m.Step(2);
    m.Step(2);
    EXPECT_EQ(field.SelectionStart(), 0u) << "the second tap selects the whole text";
    EXPECT_EQ(field.SelectionEnd(), 15u);
    m.Step();
    u16 error = 0;
    EXPECT_EQ(GetFieldValue(width, &error), 9) << "typing replaces the selection";
    // The single character fits the box, so the scroll has to return to 0; otherwise the 9 would
    // be hidden to the left.
    EXPECT_EQ(field.scroll, 0u);
}

}  // namespace

namespace {

TEST(DefaultEvent, AButtonShowsPressedWhileThePenIsOnIt) {
    // Cancel of "Canvas Size" at (35, 112, 56, 16): screen (241, 233).
    test::TempDir dir;
    const auto pressed = dir.path() / "pressed.pbm";
    const auto away = dir.path() / "away.pbm";
    // The script takes both pictures itself, one with the pen on Cancel and one after it has moved
    // off, since the button is no longer pressed when Step returns and the screen could not show
    // it any more.
    Machine m("down 245 236\nshot " + pressed.string() + "\nmove 245 300\nshot " + away.string() + "\nup\n");
    m.Show(0x8035);
    m.Step();
    const auto onIt = test::ReadPbm(pressed);
    const auto offIt = test::ReadPbm(away);
    ASSERT_TRUE(onIt && offIt);
    const u8* screen = dos::FarPointer(m.platform().graphics.screenPixels);
    // A screen word holds 16 pixels, low byte first, with the leftmost pixel in bit 15. Column 243
    // is 3 pixels into the word made of bytes 30 and 31 of its row, hence bit 15 - 3 = 12.
    const u16 word = static_cast<u16>(screen[236 * 80 + 30] | screen[236 * 80 + 31] << 8);  // pixels 240..255
    const bool nowBlack = (word >> (15 - 3)) & 1;
    EXPECT_TRUE(onIt->Black(243, 236)) << "inverted while pressed";
    EXPECT_FALSE(offIt->Black(243, 236)) << "released when the pen leaves it";
    EXPECT_FALSE(nowBlack) << "and after the pen lifted";
}

}  // namespace

namespace {

TEST(DefaultEvent, TheDirectoryLineIsOnlyShownThePenAndTabPassItBy) {
    // The file dialog at (155, 76): directory line (24, 10, 288, 12), file name
    // (200, 128, 96, 12), filter (186, 179, 96, 12).
    Machine m("tap 250 90\ntap 380 210\nkey Tab\nkey Tab\n");
    m.Show(0x0BBE);
    // The active field is an index in the form's order: 0 is the directory line, 1 the file name
    // and 2 the filter. The first tap is at (250 - 155, 90 - 76) = (95, 14) in the dialog, well
    // inside the directory line, and still activates nothing.
    const auto& w = *m.platform().windows.open.back();
    m.Step(2);
    EXPECT_EQ(w.activeField, stylink::FormWindow::kNone) << "a tap on the directory line";
    m.Step(2);
    EXPECT_EQ(w.activeField, 1u) << "the file name";
    m.Step();
    EXPECT_EQ(w.activeField, 2u) << "the filter";
    m.Step();
    EXPECT_EQ(w.activeField, 1u) << "round to the file name, past the directory line";
}

}  // namespace
