// Where things lie on the screen of the real program, for scenario scripts, and
// the script lines that reach them. The bar font is 12 pixels high: the title
// strip is y 0..15, the bar y 18..33, and the drop-downs' items are 16 pixels high
// from y 35.
#pragma once

#include <string>

namespace test::places {

// A point on the screen.
struct Place {
    int x;
    int y;
};

// The menu bar: the titles' middles, and the middle of item k of a drop-down.
inline constexpr int kBarY = 25;
inline constexpr int kFileX = 15, kEditX = 50, kHelpX = 83;
inline constexpr int ItemY(int k) { return 43 + 16 * k; }
// The items of the File and the Edit menu, from the top.
inline constexpr int kOpenItem = 0, kSaveItem = 1, kSaveAsItem = 2, kResizeItem = 3, kPrintItem = 4, kSetFontItem = 5,
                     kExitItem = 6;
inline constexpr int kUndoItem = 0, kCutItem = 1, kCopyItem = 2, kPasteItem = 3, kCopyToFileItem = 4, kInvertItem = 5,
                     kRotateItem = 6, kPasteFromItem = 7;

// The canvas window's palette: the middles of the tool buttons and the other
// buttons, the pattern wells used, and the middle of pen size n (1 to 6). A
// double tap on the eraser clears the view, which counts as a change to the
// picture.
inline constexpr Place kPencil{18, 57}, kEraser{38, 57}, kLine{18, 77}, kSelection{38, 77}, kText{18, 97},
    kHand{38, 97}, kBrush{18, 117}, kSpray{38, 117}, kFilledRectangle{18, 137}, kFilledOval{38, 137},
    kRectangle{18, 157}, kOval{38, 157}, kFill{38, 177}, kUndo{18, 197}, kMagnifier{38, 197}, kPatternMode{18, 217};
inline constexpr Place kWhiteWell{96, 55}, kCheckerWell{116, 55};
inline constexpr Place PenSize(int n) {
    constexpr int kRows[] = {249, 257, 265, 273, 281, 288};
    return {20, kRows[n - 1]};
}

// The view onto a 640 x 400 canvas: its top-left corner and its size; and the
// screen place of canvas point (x, y) while the view shows the canvas from its
// origin at actual size.
inline constexpr int kViewX = 64, kViewY = 80, kViewWidth = 551, kViewHeight = 289;
inline constexpr Place Canvas(int x, int y) { return {kViewX + x, kViewY + y}; }

// The scroll bars beside that view: the vertical bar's arrows, its thumb at the
// top, a point of its track below that and the track's top, under the thumb at
// the top; the horizontal bar's right arrow. Magnified, the view is shorter and
// narrower, and its bars' arrows lie where the second pair says.
inline constexpr Place kUpArrow{623, 86}, kDownArrow{623, 361}, kVerticalThumb{623, 101}, kVerticalTrack{623, 200},
    kVerticalTrackTop{623, 97};
inline constexpr Place kRightArrow{606, 376};
inline constexpr Place kMagnifiedDownArrow{616, 360}, kMagnifiedRightArrow{600, 376};

// The "Printing..." box: its CANCEL button.
inline constexpr Place kPrintingCancel{300, 210};
// Help window: its OK button.
inline constexpr Place kHelpOk{323, 322};
// Canvas Size dialog: the fields and the buttons.
inline constexpr Place kWidthField{300, 160}, kHeightField{300, 197}, kSizeOk{380, 240}, kSizeCancel{268, 241};
// The file-selection dialog: its buttons and fields, and the middle of item k of
// its file list and of its drive list.
inline constexpr Place kFileOk{347, 341}, kFileCancel{430, 341}, kFileName{403, 210}, kFilter{389, 261},
    kApply{388, 287};
inline constexpr Place FileListItem(int k) { return {230, 119 + 12 * k}; }
inline constexpr Place DriveListItem(int k) { return {336, 119 + 12 * k}; }

inline std::string At(const Place& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
inline std::string Tap(const Place& p) { return "tap " + At(p) + "\n"; }
inline std::string Down(const Place& p) { return "down " + At(p) + "\n"; }
inline std::string Move(const Place& p) { return "move " + At(p) + "\n"; }
inline std::string Drag(const Place& from, const Place& to) { return "drag " + At(from) + " " + At(to) + "\n"; }
// A pen down on a title, dragged into its drop-down and lifted on item k.
inline std::string Choose(int titleX, int k) { return Down({titleX, kBarY}) + Move({titleX, ItemY(k)}) + "up\n"; }
// The field's text replaced by `text`: a double tap selects all of it.
inline std::string TypeInto(const Place& field, const std::string& text) {
    return Tap(field) + Tap(field) + "type " + text + "\n";
}

}  // namespace test::places
