// One level of undo without an undo buffer: the canvas holds the picture before
// the last action, the window shows it after.
#include <gtest/gtest.h>

#include "abi/bytes.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "tests/support/editor.h"

namespace {

// What the tool dispatcher does before every action: commit the last one.
void BeginAction() {
    if (editor.pending) CommitView();
    editor.pending = 1;
}

// A black square drawn into the window at a canvas point, as a tool would.
void DrawSquare(int canvasX, int canvasY) {
    SetPort(editor.window);
    const Rect r{static_cast<i16>(editor.viewRect.x + canvasX - editor.canvasRect.x),
                 static_cast<i16>(editor.viewRect.y + canvasY - editor.canvasRect.y), 4, 4};
    PaintRect(&r, 0);
}

bool ShownBlack(int canvasX, int canvasY) {
    SetPort(editor.window);
    return GetPixel(static_cast<i16>(editor.viewRect.x + canvasX - editor.canvasRect.x),
                    static_cast<i16>(editor.viewRect.y + canvasY - editor.canvasRect.y)) != 0;
}

bool CanvasBlack(int x, int y) {
    const u8* data = BitmapData(editor.canvas);
    const u16 word = dos::Peek16(data, static_cast<std::size_t>(y) * BitmapRowBytes(editor.canvas) + (x / 16) * 2);
    return (word >> (15 - x % 16)) & 1;
}

TEST(Commit, UndoTakesBackOnlyTheLastAction) {
    test::EditorMachine m;
    BeginAction();
    DrawSquare(10, 10);  // A
    EXPECT_TRUE(IsModified()) << "a stroke counts before any commit";
    EXPECT_FALSE(CanvasBlack(10, 10));
    BeginAction();  // commits A
    EXPECT_TRUE(CanvasBlack(10, 10));
    DrawSquare(30, 30);  // B
    Undo();
    EXPECT_TRUE(ShownBlack(10, 10)) << "A stays";
    EXPECT_FALSE(ShownBlack(30, 30)) << "B is gone";
    Undo();
    EXPECT_TRUE(ShownBlack(10, 10)) << "a second Undo changes nothing";
    EXPECT_FALSE(ShownBlack(30, 30));
}

TEST(Commit, SavingTakesTheDrawingAndClearsTheFlags) {
    test::EditorMachine m;
    BeginAction();
    DrawSquare(5, 7);
    u8* canvas = CommitAndGetCanvas();
    EXPECT_TRUE(CanvasBlack(5, 7));
    EXPECT_EQ(canvas, editor.canvas);
    ClearModified();
    EXPECT_FALSE(IsModified());
}

TEST(Commit, AScrollCommitsSoTheDrawingCanNoLongerBeUndone) {
    test::EditorMachine m;
    BeginAction();
    DrawSquare(20, 20);
    // What the canvas window does with a scroll bar's change.
    if (editor.pending) CommitView();
    ScrollView(0, 5);
    Undo();
    EXPECT_TRUE(ShownBlack(20, 20));
    EXPECT_TRUE(CanvasBlack(20, 20));
}

TEST(Commit, InstallingAnotherCanvasClearsBothFlagsAndTheSameKeepsThem) {
    test::EditorMachine m;
    BeginAction();
    DrawSquare(1, 1);
    CommitView();
    editor.pending = 1;
    u16 error = 0;
    InstallCanvas(editor.canvas, 0, 0, &error);
    EXPECT_EQ(editor.modified, 1);
    EXPECT_EQ(editor.pending, 1);
    Bitmap* other = BitmapCreate(100, 100, 0, &error);
    InstallCanvas(other, 0, 0, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.pending, 0);
    EXPECT_EQ(editor.canvas, other);
}

}  // namespace
