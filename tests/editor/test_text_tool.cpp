// The text tool: the caret, typed characters, returns and backspaces in process,
// and in the real program what the next action and Undo do with the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "abi/event_record.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/tools/text.h"
#include "src/editor/tools/tool_table.h"
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"
#include "tests/editor/tool_session.h"
#include "tests/editor/window_input.h"
#include "tests/support/editor.h"
#include "tests/support/places.h"

namespace {

using test::kWindowY;
using test::PenDown;
using test::Pixels;
using test::Tap;
constexpr i16 kX = 200, kY = 116;
constexpr u16 kText = 11;

std::string View() {
    const Rect& v = editor.viewRect;
    return Pixels(v.x, v.y, v.width, v.height);
}

int Black(const std::string& pixels) { return static_cast<int>(std::count(pixels.begin(), pixels.end(), '#')); }

void Type(const std::string& text) {
    for (char c : text) TextKey(static_cast<u8>(c));
}

// The editor's text font is the current one; its metrics, as the tool sees them.
i16 Width(char c) { return CharWidth(static_cast<u8>(c)); }

// Places the insertion point at (x, y), window coordinates, in a fresh program.
struct TextSession {
    explicit TextSession(int x = kX, int y = kY) : machine(Tap(x, y)) {
        editor.tool = kText;
        PenDown();
    }
    test::EditorMachine machine;
};

TEST(TextTool, APenDownPlacesTheCaretAndTypedCharactersAdvanceIt) {
    TextSession s;
    const auto& caret = s.machine.display().caret();
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(caret.x, kX);
    EXPECT_EQ(caret.y, kY + kWindowY);
    EXPECT_EQ(caret.height, GetTextHeight());
    EXPECT_EQ(editor.pending, 0);

    Type("H");
    const i16 w = Width('H'), h = GetFontHeight();
    EXPECT_EQ(editor.textPos.x, kX + w);
    EXPECT_EQ(caret.x, kX + w);
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(editor.pending, 1);
    const std::string first = Pixels(kX, kY, w, h);
    EXPECT_GT(Black(first), 0);
    EXPECT_EQ(Black(View()), Black(first)) << "nothing is drawn outside the character's cell";

    Type("H");
    EXPECT_EQ(Pixels(kX + w, kY, w, h), first);
    EXPECT_EQ(editor.textCount, 2);
    EXPECT_EQ(std::string(editor.textBuffer, 2), "HH");
}

TEST(TextTool, AReturnStartsTheNextLineAtTheMargin) {
    TextSession s;
    Type("A\rA");
    const i16 w = Width('A'), h = GetFontHeight();
    EXPECT_EQ(editor.textPos.x, kX + w);
    EXPECT_EQ(editor.textPos.y, kY + h);
    EXPECT_EQ(Pixels(kX, kY + h, w, h), Pixels(kX, kY, w, h));
    EXPECT_EQ(editor.textCount, 2) << "a return is not kept";
}

TEST(TextTool, BackspaceRestoresThePictureUnderTheCharacters) {
    test::EditorMachine m(Tap(kX, kY));
    // A checkered view that the canvas holds.
    SetPort(editor.window);
    SetPattern(editor.patternTable + 16);
    FillRect(&editor.viewRect, 0);
    CommitView();
    const std::string before = View();
    editor.tool = kText;
    PenDown();

    Type("Hi");
    EXPECT_NE(View(), before);
    Type("\b\b");
    EXPECT_EQ(View(), before);
    EXPECT_EQ(editor.textCount, 0);
    EXPECT_EQ(editor.textPos.x, kX);

    // With nothing left to take back, the picture stays and the caret is placed.
    Type("\b");
    EXPECT_EQ(View(), before);
    EXPECT_EQ(m.display().caret().x, kX);
    EXPECT_TRUE(m.display().caret().shown);
}

TEST(TextTool, BackspaceRightAfterAReturnStopsAtTheMargin) {
    TextSession s;
    Type("A");
    const std::string typed = View();
    Type("\r\b");
    EXPECT_EQ(View(), typed);
    EXPECT_EQ(editor.textCount, 1);
    EXPECT_EQ(editor.textPos.x, kX);
    EXPECT_EQ(editor.textPos.y, kY + GetFontHeight());
}

TEST(TextTool, EightyCharactersAtMostSincePlacingThePoint) {
    TextSession s(70, kY);
    Type(std::string(80, 'i'));
    EXPECT_EQ(editor.textCount, 80);
    const i16 x = editor.textPos.x;
    Type("i");
    EXPECT_EQ(editor.textCount, 80);
    EXPECT_EQ(editor.textPos.x, x);
    Type("\bi");
    EXPECT_EQ(editor.textCount, 80);
    EXPECT_EQ(editor.textPos.x, x);
}

// A character goes in only when its right edge stays left of the view's right
// edge, and a line only when all of it lies above the view's bottom edge.
TEST(TextTool, NothingIsTypedPastTheViewsEdges) {
    const struct {
        const char* name;
        int fromRight, fromBottom;  // pixels to spare: past the character's width, or two lines' height
        char key;
        bool accepted;
    } cases[] = {
        {"a character touching the right edge", 0, 100, 'W', false},
        {"a character one pixel short of it", 1, 100, 'W', true},
        {"a line touching the bottom edge", 100, 0, '\r', false},
        {"a line one pixel short of it", 100, 1, '\r', true},
    };
    for (const auto& c : cases) {
        int x = kX, y = kY;
        {
            // The view and the font's metrics, from a program of its own.
            test::EditorMachine probe;
            const Rect& v = editor.viewRect;
            if (c.key == '\r')
                y = v.y + v.height - 2 * GetFontHeight() - c.fromBottom;
            else
                x = v.x + v.width - Width(c.key) - c.fromRight;
        }
        TextSession s(x, y);
        const std::string before = View();
        TextKey(static_cast<u8>(c.key));
        const bool moved = editor.textPos.x != x || editor.textPos.y != y;
        EXPECT_EQ(moved, c.accepted) << c.name;
        EXPECT_EQ(editor.textCount, c.key != '\r' && c.accepted ? 1 : 0) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(View(), before) << c.name;
        }
    }
}

TEST(TextTool, OnlyCharacterKeysReachTheTextAndOnlyWithTheTextTool) {
    const struct {
        u16 tool;
        u16 code;
        u16 nonCharacter;
        u8 handled;
        u16 count;
    } cases[] = {{kText, 'K', 0, 1, 1}, {kText, 0x4b, 1, 0, 0}, {8, 'K', 0, 0, 0}};
    for (const auto& c : cases) {
        TextSession s;
        editor.tool = c.tool;
        u8 event[kEventRecordSize] = {};
        SetEventType(event, kKeyEvent);
        SetEventKey(event, c.code, c.nonCharacter);
        u8 exitFlag = 1;
        u16 error = 0;
        EXPECT_EQ(EditorHandleEvent(event, &exitFlag, &error), c.handled) << c.code;
        EXPECT_EQ(editor.textCount, c.count) << c.code;
    }
}

// Keys with no glyph (Esc, Tab, other control characters) type nothing: the
// picture is as if they had not been pressed.
TEST(TextTool, KeysWithoutAGlyphTypeNothing) {
    const std::string place = test::kText + test::places::Tap({150, 150});
    const auto shots = test::RunTools(place + "type ab\nSHOT\n" + test::kUndo + place +
                                      "type a\nkey Esc\nkey Tab\nkey Del\ntype b\nSHOT\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GT(shots[0].CountBlack(150, 150, 40, 20), 5);
    EXPECT_EQ(test::DifferingOutsideView(shots[0], shots[1]), 0);
    EXPECT_EQ(shots[0].CountBlack(150, 150, 100, 20), shots[1].CountBlack(150, 150, 100, 20));
    for (int y = 150; y < 170; ++y)
        for (int x = 150; x < 250; ++x) ASSERT_EQ(shots[0].Black(x, y), shots[1].Black(x, y)) << x << "," << y;
}

// The caret shows only while the text tool can type at it: choosing another
// tool hides it, choosing the text tool again leaves it hidden until a tap.
TEST(TextTool, AnotherToolHidesTheCaret) {
    TextSession s;
    Type("Cz");
    ASSERT_TRUE(s.machine.display().caret().shown);
    SelectTool(ToolNumbered(kSelectionTool)->button);
    EXPECT_FALSE(s.machine.display().caret().shown);
    SelectTool(ToolNumbered(kTextTool)->button);
    EXPECT_FALSE(s.machine.display().caret().shown);
}

// Switching the magnified mode commits what was typed and ends the insertion:
// nothing typed then lands anywhere until a tap places a new point.
TEST(TextTool, SwitchingTheMagnifiedModeEndsTheInsertion) {
    namespace p = test::places;
    const std::string text = p::Tap(p::kText) + p::Tap(p::Canvas(36, 240)) + "type ab\n";
    const auto shots = test::RunTools(text + p::Tap(p::kMagnifier) + "SHOT\ntype cd\nSHOT\n" + p::Tap(p::kMagnifier) +
                                      "SHOT\ntype ef\nSHOT\n" + p::Tap(p::Canvas(200, 100)) + "type ef\nSHOT\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_TRUE(shots[0].rows == shots[1].rows) << "nothing typed in the magnified mode";
    EXPECT_TRUE(shots[2].rows == shots[3].rows) << "nothing typed after switching back";
    EXPECT_GT(shots[2].CountBlack(p::Canvas(36, 240).x, p::Canvas(36, 240).y, 30, 20), 5) << "ab is in the picture";
    EXPECT_GT(shots[4].CountBlack(p::Canvas(200, 100).x, p::Canvas(200, 100).y, 30, 20), 5)
        << "a tap places a new point";
}

// A metric of `font`, which is made current only while it is measured.
i16 Measured(void* font, i16 (*metric)()) {
    void* previous = SetFont(font);
    const i16 value = metric();
    SetFont(previous);
    return value;
}

TEST(TextTool, ANewFontSizesAShownCaretAndServesWhatIsTypedNext) {
    for (const bool shown : {true, false}) {
        TextSession s;
        if (!shown) ShowCaret(0);
        // Any loaded font serves; the read-out's is one.
        void* font = editor.readoutFont;
        void* current = SetFont(nullptr);
        const i16 height = Measured(font, GetTextHeight);
        ASSERT_NE(height, GetTextHeight()) << "the two fonts must differ to tell them apart";
        SetTextFont(font);
        EXPECT_EQ(editor.textFont, font);
        EXPECT_EQ(SetFont(nullptr), current) << "the current font stays";
        const auto& caret = s.machine.display().caret();
        EXPECT_EQ(caret.shown, shown);
        if (shown) {
            EXPECT_EQ(caret.height, height);
        }
        EXPECT_EQ(caret.x, kX) << "the insertion point stays";
        TextKey('W');
        EXPECT_EQ(editor.textPos.x, kX + Measured(font, [] { return CharWidth('W'); }));
        EXPECT_EQ(caret.height, height);
    }
}

// In the real program: the text stays in the window until the next action, so
// Undo right after typing takes it all back, and after the next action keeps it.
TEST(TextTool, TheTextEntersThePictureAtTheNextAction) {
    const std::string text =
        test::kText + test::places::Tap({150, 150}) + "type Velumark\nkey Enter\ntype paints\nSHOT\n";
    const auto shots = test::RunTools(text + test::kUndo + "SHOT\n" + "type again\n" + test::places::Tap({300, 300}) +
                                      test::kUndo + "SHOT\n");
    ASSERT_EQ(shots.size(), 3u);
    const auto& typed = shots[0];
    EXPECT_GT(typed.CountBlack(150, 150, 100, 40), 50);
    EXPECT_EQ(typed.CountBlack(test::kViewX, test::kViewY, test::kViewWidth, test::kViewHeight),
              typed.CountBlack(150, 150, 100, 40))
        << "the text starts at the tap";
    EXPECT_EQ(shots[1].CountBlack(test::kViewX, test::kViewY, test::kViewWidth, test::kViewHeight), 0);
    // After Undo the caret stayed where it was: "again" went on from there and the
    // tap that placed a new point committed it, so Undo then keeps it.
    EXPECT_GT(shots[2].CountBlack(test::kViewX, test::kViewY, test::kViewWidth, test::kViewHeight), 50);
    EXPECT_EQ(test::DifferingOutsideView(typed, shots[2]), 0);
}

// Whatever commits the typed text (Save, a dialog) makes it the picture's: a backspace then leaves it, and what is
// typed next goes on beside it, never over it.
TEST(TextTool, ABackspaceAfterACommitLeavesTheCommittedCharacters) {
    const std::string place = test::kText + test::places::Tap({150, 150});
    const auto expected = test::RunTools(place + "type Hio\nSHOT\n");
    const struct {
        const char* what;
        std::string commit;
    } cases[] = {
        {"Save", "key Alt-S\n"},
        {"Help", "key F1\nkey Esc\n"},
    };
    for (const auto& c : cases) {
        const auto shots = test::RunTools(place + "type Hi\n" + c.commit + "key Backspace\ntype o\nSHOT\n");
        ASSERT_EQ(shots.size(), 1u) << c.what;
        EXPECT_EQ(
            test::Differing(shots[0], expected[0], test::kViewX, test::kViewY, test::kViewWidth, test::kViewHeight), 0)
            << c.what;
    }
}

// A backspace measures in the font in force. After Set Font the characters typed
// before it stay whole: no backspace takes part of them back.
TEST(TextTool, ABackspaceAfterSetFontLeavesTheCharactersTypedBefore) {
    using namespace test::places;
    const std::string fixed20 = Tap(FileListItem(2));  // "..", fixed10.fnt, fixed20.fnt
    const auto shots =
        test::RunTools(test::kText + test::places::Tap({150, 150}) + "type WWWW\nSHOT\n" +
                       Choose(kFileX, kSetFontItem) + fixed20 + fixed20 + "key Backspace\nkey Backspace\nSHOT\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GT(shots[0].CountBlack(150, 150, 100, 40), 20);
    EXPECT_EQ(test::Differing(shots[0], shots[1], test::kViewX, test::kViewY, test::kViewWidth, test::kViewHeight), 0);
}

}  // namespace
