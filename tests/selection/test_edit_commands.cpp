// Invert, Rotate, Cut, Copy and Paste on a noise picture, what Undo takes back
// after each, and the menu items they enable.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "abi/event_record.h"
#include "host/dos/machine.h"
#include "src/editor/commit.h"
#include "src/editor/events.h"
#include "src/selection/clipboard.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "src/shell/shell.h"
#include "tests/selection/selection_session.h"

namespace {

using test::Noise;
using test::PenDown;
using test::SelectionSession;
using test::Stroke;
using test::ViewShows;

using test::WX;
using test::WY;
// A function pointer fixed at compile time, so the lambdas below use it without capturing
// anything.
constexpr auto Inside = test::InBox;
// The outermost ring of the w x h box at (left, top): the marquee's.
bool Ring(int x, int y, int left, int top, int w, int h) {
    // The inner box is inset by one pixel on each side: for 100 x 20 it is 98 x 18, which leaves
    // 2000 - 1764 = 236 ring pixels.
    return Inside(x, y, left, top, w, h) && !Inside(x, y, left + 1, top + 1, w - 2, h - 2);
}

// Marks canvas (20, 30) to (119, 49): 100 x 20.
const std::string kMark = Stroke(WX(20), WY(30), WX(119), WY(49));

// Returns a copy of the bytes, so a picture taken before an edit stays comparable after the bitmap
// is changed or replaced.
std::vector<u8> Data(const Bitmap* b) { return {BitmapData(b), BitmapData(b) + BitmapDataSize(b)}; }

TEST(EditCommands, InvertLiftsAMarkedSelectionAndTwiceRestoresItExactly) {
    // The script holds a single stroke, so the one PenDown below marks the box and the edits are
    // then called directly.
    SelectionSession s(kMark);
    PenDown();
    const std::vector<u8> before = Data(selection.bitmap);
    test::MenuCommand(20);
    EXPECT_EQ(selection.state, kSelectionFloating) << "the inverted pixels float";
    EXPECT_TRUE(ViewShows(s, [](int x, int y) {
        // The marquee's pixels are compared with themselves, so whatever it draws there cannot
        // fail the check.
        if (Ring(x, y, 20, 30, 100, 20)) return test::WindowBlack(WX(x), WY(y));
        return Inside(x, y, 20, 30, 100, 20) ? !Noise(x, y) : Noise(x, y);
    }));
    InvertSelection();
    EXPECT_EQ(Data(selection.bitmap), before);
    // After two inversions the view would look like the picture anyway. The third leaves a visible
    // change for Undo to take back.
    InvertSelection();
    Undo();
    EXPECT_EQ(selection.state, kSelectionNone);
    EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); })) << "Undo takes back the Invert";
}

TEST(EditCommands, AnInvertedSelectionPutDownStaysInvertedAndInvertReachesBeyondTheView) {
    // The view shows canvas columns 0 to 550: this selection reaches past it.
    SelectionSession s(Stroke(WX(530), WY(270), WX(570), WY(300)) + Stroke(WX(300), WY(100), WX(310), WY(110)));
    // Marks columns 530 to 570 and rows 270 to 300, ends included, which gives the 41 x 31 bitmap
    // read below.
    PenDown();
    InvertSelection();
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 41; ++x) ASSERT_EQ(test::BitmapBlack(selection.bitmap, x, y), !Noise(530 + x, 270 + y));
    PenDown();  // a new rectangle elsewhere puts it down
    EXPECT_TRUE(test::CanvasHolds([](int x, int y) {
        // Only columns 530 to 550 and rows 270 to 288 change in the canvas, 21 x 19 of the 41 x 31
        // pixels. The rest keeps the picture's own pixels although the bitmap held them inverted.
        return x >= 530 && x <= 550 && y >= 270 && y <= 288 ? !Noise(x, y) : Noise(x, y);
    })) << "what the view shows of it is put down inverted";
}

TEST(EditCommands, RotateTurnsAboutTheTopLeftAndFourTurnsGiveThePictureBack) {
    SelectionSession s(kMark);
    PenDown();
    const std::vector<u8> before = Data(selection.bitmap);
    RotateSelection();
    EXPECT_EQ(selection.state, kSelectionFloating) << "a marked selection is lifted first";
    EXPECT_EQ(selection.rect.x, WX(20));
    EXPECT_EQ(selection.rect.y, WY(30));
    // The sides change places, 100 x 20 to 20 x 100, while the top-left corner stays.
    EXPECT_EQ(selection.rect.width, 20);
    EXPECT_EQ(selection.rect.height, 100);
    EXPECT_EQ(BitmapOrientation(selection.bitmap), 1);
    // Clockwise: canvas (20 + i, 30 + j) of the 20 x 100 result shows (20 + j, 49 - i).
    EXPECT_TRUE(ViewShows(s, [](int x, int y) {
        if (Ring(x, y, 20, 30, 20, 100)) return test::WindowBlack(WX(x), WY(y));
        // With i = x - 20 and j = y - 30, the corner (20, 30) shows the picture's (20, 49): the
        // bottom-left pixel has come to the top-left.
        if (Inside(x, y, 20, 30, 20, 100)) return Noise(20 + (y - 30), 49 - (x - 20));
        // Has to come after the test for the turned box, as the two share the 20 x 20 corner. Only
        // the other 80 x 20 pixels of the old place show white.
        if (Inside(x, y, 20, 30, 100, 20)) return false;  // lifted: white behind
        return Noise(x, y);
    }));
    // Three more turns make four, so orientation, sides and bytes must all be those from before
    // the first.
    for (int turn = 0; turn < 3; ++turn) RotateSelection();
    EXPECT_EQ(BitmapOrientation(selection.bitmap), 0);
    EXPECT_EQ(selection.rect.width, 100);
    EXPECT_EQ(Data(selection.bitmap), before);
}

TEST(EditCommands, UndoTakesBackOneRotateAtATime) {
    SelectionSession s(kMark);
    PenDown();
    RotateSelection();
    // The Rotate both lifted the marked pixels and turned them, and this single Undo takes back
    // the two together.
    Undo();
    EXPECT_EQ(selection.state, kSelectionNone);
    EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); }));
}

TEST(EditCommands, CutThenPasteFloatsTheClipboardAtTheViewsTopLeftWithTheCutAreaWhite) {
    SelectionSession s(kMark);
    PenDown();
    EXPECT_FALSE(test::CommandEnabled(17));
    test::MenuCommand(15);
    EXPECT_EQ(selection.state, kSelectionDropped);
    EXPECT_TRUE(test::CommandEnabled(17)) << "Cut enables Paste";
    EXPECT_FALSE(test::CommandEnabled(15));
    ASSERT_NE(selection.clipboard, nullptr);
    // The picture with the marked box white, used for the view and the canvas alike, and for what
    // lies around the pasted pixels.
    auto cut = [](int x, int y) { return !Inside(x, y, 20, 30, 100, 20) && Noise(x, y); };
    EXPECT_TRUE(ViewShows(s, cut));
    test::MenuCommand(17);
    EXPECT_EQ(selection.state, kSelectionFloating);
    EXPECT_EQ(editor.tool, 2);
    EXPECT_EQ(selection.rect.x, editor.viewRect.x);
    EXPECT_EQ(selection.rect.y, editor.viewRect.y);
    auto pasted = [&](int x, int y) {
        if (Ring(x, y, 0, 0, 100, 20)) return test::WindowBlack(WX(x), WY(y));
        // The clipboard's pixels came from (20, 30) and now lie at (0, 0), so view point (5, 5)
        // shows the picture's (25, 35). The pasted rows 0 to 19 do not meet the cut rows 30 to 49.
        return Inside(x, y, 0, 0, 100, 20) ? Noise(x + 20, y + 30) : cut(x, y);
    };
    EXPECT_TRUE(ViewShows(s, pasted));
    EXPECT_TRUE(test::CanvasHolds(cut)) << "the cut went into the canvas before the paste";
    Undo();
    EXPECT_TRUE(ViewShows(s, cut)) << "Undo takes back the paste alone";
    // A second Undo finds nothing more to take back: the cut stays.
    Undo();
    EXPECT_TRUE(ViewShows(s, cut));
}

TEST(EditCommands, PasteWithNothingSelectedDoesNothing) {
    SelectionSession s(kMark);
    u16 error = 0;
    // Called before PenDown has run the marking stroke, so both the clipboard and the selection
    // are empty.
    PasteClipboard(&error);
    EXPECT_EQ(selection.state, kSelectionNone) << "nothing on the clipboard";
    PenDown();
    CopySelection(&error);
    Undo();  // the lift taken back: nothing selected, something on the clipboard
    ASSERT_NE(selection.clipboard, nullptr);
    PasteClipboard(&error);
    // Having nothing selected is not reported as an error; the paste is just not done.
    EXPECT_EQ(error, 0);
    EXPECT_EQ(selection.state, kSelectionNone) << "nothing selected";
    EXPECT_TRUE(ViewShows(s, [](int x, int y) { return Noise(x, y); }));
}

TEST(EditCommands, CopyLiftsAMarkedSelectionAndTwoCopiesLeaveOneClipboardBitmap) {
    // The second stroke starts inside the marked box and moves by (200, 100), which takes the box
    // from (20, 30) to (220, 130).
    SelectionSession s(kMark + Stroke(WX(50), WY(40), WX(250), WY(140)));
    PenDown();
    u16 error = 0;
    CopySelection(&error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(selection.state, kSelectionFloating);
    // Taken after the first copy, when the lifted bitmap and one clipboard bitmap already exist,
    // so a second copy of the same size must leave the total unchanged.
    const std::size_t blocks = dos::Current().Memory().LiveBytes();
    CopySelection(&error);
    EXPECT_EQ(dos::Current().Memory().LiveBytes(), blocks) << "the earlier clipboard bitmap is freed";
    EXPECT_EQ(Data(selection.clipboard), Data(selection.bitmap));
    PenDown();  // dragged away: white where it was
    EXPECT_TRUE(ViewShows(s, [](int x, int y) {
        // The whole box at its new place is compared with itself. What is checked is the white
        // left behind and the picture around both places.
        if (Inside(x, y, 220, 130, 100, 20)) return test::WindowBlack(WX(x), WY(y));
        return !Inside(x, y, 20, 30, 100, 20) && Noise(x, y);
    }));
}

}  // namespace
