// The canvas window under the program's dialogs, in the real program run headless:
// whatever happens to the canvas while a dialog is up, closing the dialog shows the
// picture as it is now; the palette draws into the canvas window, not the dialog;
// a dialog that changed nothing leaves Undo as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/tool_session.h"
#include "tests/support/box_buttons.h"
#include "tests/support/places.h"

namespace {

using test::places::Choose, test::places::Drag, test::places::Tap, test::places::TypeInto;
using test::places::kEditX, test::places::kFileX, test::places::kResizeItem, test::places::kUndoItem;
using test::places::kHeightField, test::places::kSizeCancel, test::places::kSizeOk, test::places::kWidthField;
using test::places::kViewX, test::places::kViewY;

const std::string kHelp = "key F1\n", kCloseHelp = Tap(test::places::kHelpOk), kResize = Choose(kFileX, kResizeItem);
const std::string kBrush = test::kBrush, kHand = test::kHand, kCheckerWell = test::kCheckerWell;
const std::string kPenSizeFive = test::PenSize(5);
const std::string kUndo = Choose(kEditX, kUndoItem);
// A stroke left of the Help window.
const std::string kStrokeBeside = Drag({70, 100}, {74, 300});

// Runs `script` on a 640 x 400 noise picture; each line "SHOT" takes a screenshot.
test::ToolRun RunOnNoise(const std::string& script) { return test::RunToolsAndSave(script, true); }

// Below the title strip, which names each run's own directory.
int DifferingOnScreen(const test::Picture& a, const test::Picture& b) { return test::Differing(a, b, 0, 16, 640, 384); }
// The inside of the Help window.
int DifferingInHelp(const test::Picture& a, const test::Picture& b) { return test::Differing(a, b, 90, 72, 456, 274); }

// Scrolling while Help is up: once it is closed, the screen, and then the file a
// stroke and a Save write, are what they are without Help.
TEST(DialogsOverTheCanvas, ClosingShowsTheScrolledPicture) {
    const struct {
        const char* what;
        std::string scroll;
    } cases[] = {
        {"a page of the vertical bar", Tap(test::places::kVerticalTrack)},
        {"the hand", kHand + Drag({70, 300}, {72, 150})},
    };
    for (const auto& c : cases) {
        const std::string after = "SHOT\n" + kBrush + kStrokeBeside + "key Alt-S\n";
        const test::ToolRun withHelp = RunOnNoise(kHelp + c.scroll + kCloseHelp + after);
        const test::ToolRun without = RunOnNoise(c.scroll + after);
        ASSERT_EQ(withHelp.shots.size(), 1u);
        ASSERT_EQ(without.shots.size(), 1u);
        EXPECT_EQ(DifferingOnScreen(withHelp.shots[0], without.shots[0]), 0) << c.what;
        EXPECT_TRUE(withHelp.saved == without.saved) << c.what << ": the file holds no stale pixels";
    }
}

// The magnified picture under Help: closing Help shows it as it was, its work
// area's frame included, and Undo then does what it does without Help.
TEST(DialogsOverTheCanvas, ClosingShowsTheMagnifiedPicture) {
    const std::string magnify =
        Drag({200, 200}, {300, 250}) + Tap(test::places::kMagnifier) + Drag({360, 200}, {380, 210});
    const test::ToolRun withHelp = RunOnNoise(magnify + "SHOT\n" + kHelp + kCloseHelp + "SHOT\n" + kUndo + "SHOT\n");
    const test::ToolRun without = RunOnNoise(magnify + kUndo + "SHOT\n");
    ASSERT_EQ(withHelp.shots.size(), 3u);
    ASSERT_EQ(without.shots.size(), 1u);
    EXPECT_EQ(DifferingOnScreen(withHelp.shots[1], withHelp.shots[0]), 0);
    EXPECT_EQ(DifferingOnScreen(withHelp.shots[2], without.shots[0]), 0);
}

// A new canvas while Help is up is laid out in the canvas window, never in Help,
// and closing Help shows it.
TEST(DialogsOverTheCanvas, ResizeUnderHelpLeavesHelpAloneAndShowsTheNewCanvas) {
    const std::string resize = kResize + TypeInto(kWidthField, "320") + TypeInto(kHeightField, "200") + Tap(kSizeOk);
    const test::ToolRun withHelp = RunOnNoise(kHelp + "SHOT\n" + resize + "SHOT\n" + kCloseHelp + "SHOT\n");
    const test::ToolRun without = RunOnNoise(resize + "SHOT\n");
    ASSERT_EQ(withHelp.shots.size(), 3u);
    ASSERT_EQ(without.shots.size(), 1u);
    EXPECT_EQ(DifferingInHelp(withHelp.shots[1], withHelp.shots[0]), 0) << "Help is as it was";
    EXPECT_GT(DifferingOnScreen(withHelp.shots[1], withHelp.shots[0]), 1000) << "the canvas beside it changed";
    EXPECT_EQ(DifferingOnScreen(withHelp.shots[2], without.shots[0]), 0);
}

// The palette answers while Help is up: its marks go to the canvas window.
TEST(DialogsOverTheCanvas, ThePaletteDrawsIntoTheCanvasWindowUnderHelp) {
    const std::string choose = kCheckerWell + kPenSizeFive;
    const test::ToolRun withHelp =
        RunOnNoise(kHelp + "SHOT\n" + choose + "SHOT\n" + kCloseHelp + "SHOT\n" + kBrush + kStrokeBeside + "SHOT\n");
    const test::ToolRun without = RunOnNoise(choose + "SHOT\n" + kBrush + kStrokeBeside + "SHOT\n");
    ASSERT_EQ(withHelp.shots.size(), 4u);
    ASSERT_EQ(without.shots.size(), 2u);
    EXPECT_EQ(DifferingInHelp(withHelp.shots[1], withHelp.shots[0]), 0) << "nothing drawn into Help";
    EXPECT_EQ(DifferingOnScreen(withHelp.shots[2], without.shots[0]), 0) << "the well and the size are chosen";
    EXPECT_EQ(DifferingOnScreen(withHelp.shots[3], without.shots[1]), 0) << "and drawn with";
}

// Undo after a dialog that changed nothing takes back the last action.
TEST(DialogsOverTheCanvas, UndoAfterADialogTakesBackTheLastAction) {
    const std::string stroke = Drag({200, 200}, {300, 250});
    const struct {
        const char* what;
        std::string dialog;
    } cases[] = {
        {"Help", kHelp + kCloseHelp},
        {"Canvas Size, cancelled", kResize + test::TapBoxButton("CANCEL", "OK", 2) + Tap(kSizeCancel)},
        {"Help twice", kHelp + kCloseHelp + kHelp + kCloseHelp},
    };
    for (const auto& c : cases) {
        const test::ToolRun run = RunOnNoise("SHOT\n" + stroke + "SHOT\n" + c.dialog + kUndo + "SHOT\nkey Alt-S\n");
        ASSERT_EQ(run.shots.size(), 3u);
        EXPECT_GT(test::Differing(run.shots[1], run.shots[0], kViewX, kViewY, 551, 289), 100) << c.what << ": drawn";
        EXPECT_EQ(test::Differing(run.shots[2], run.shots[0], kViewX, kViewY, 551, 289), 0) << c.what << ": taken back";
    }
}

}  // namespace
