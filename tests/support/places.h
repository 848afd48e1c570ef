// Where things lie on the screen of the real program, for scenario scripts. The
// bar font is 12 pixels high: the title strip is y 0..15, the bar y 18..33, and
// the drop-downs' items are 16 pixels high from y 35.
#pragma once

#include <string>

namespace test::places {

inline constexpr int kBarY = 25;
inline constexpr int kFileX = 15, kEditX = 50, kHelpX = 83;  // the titles' middles
// The middle of item k of a drop-down.
inline constexpr int ItemY(int k) { return 43 + 16 * k; }

// The canvas window's eraser button: a double tap clears the view, which counts
// as a change to the picture.
inline constexpr int kEraserX = 38, kEraserY = 57;
// Help window: its OK button.
inline constexpr int kHelpOkX = 323, kHelpOkY = 322;
// Canvas Size dialog: the fields and the buttons.
inline constexpr int kWidthFieldX = 300, kWidthFieldY = 160, kHeightFieldX = 300, kHeightFieldY = 197;
inline constexpr int kSizeOkX = 380, kSizeOkY = 240, kSizeCancelX = 268, kSizeCancelY = 241;
// The file-selection dialog: its buttons and fields, and the middle of item k of
// its file list and of its drive list.
inline constexpr int kFileOkX = 347, kFileOkY = 341, kFileCancelX = 430, kFileCancelY = 341;
inline constexpr int kFileNameX = 403, kFileNameY = 210;
inline constexpr int kFilterX = 389, kFilterY = 261, kApplyX = 388, kApplyY = 287;
inline constexpr int kFileListX = 230, kDriveListX = 336;
inline constexpr int ListItemY(int k) { return 119 + 12 * k; }
// The File menu's items.
inline constexpr int kOpenItem = 0, kSaveItem = 1, kSaveAsItem = 2, kSetFontItem = 5;
// The corner of the view onto the canvas.
inline constexpr int kViewX = 64, kViewY = 80;

inline std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
// A pen down on a title, dragged into its drop-down and lifted on item k.
inline std::string Choose(int titleX, int k) {
    return "down " + std::to_string(titleX) + " " + std::to_string(kBarY) + "\nmove " + std::to_string(titleX) + " " +
           std::to_string(ItemY(k)) + "\nup\n";
}
// The field's text replaced by `text`: a double tap selects all of it.
inline std::string TypeInto(int x, int y, const std::string& text) {
    return Tap(x, y) + Tap(x, y) + "type " + text + "\n";
}

}  // namespace test::places
