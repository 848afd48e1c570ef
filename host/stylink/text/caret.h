// The text caret: one per platform, at a screen position, shown or hidden. The
// display draws it over what it presents (display::Caret), so it is never in
// screen memory: drawing, copying and saving the screen never meet it, and
// hiding it leaves nothing behind. Entry fields and the text tool share it.
#pragma once

namespace stylink {

struct Platform;

void ShowCaret(Platform& platform, bool shown);
// The caret's top in screen coordinates.
void MoveCaret(Platform& platform, int x, int y);
// A height of 0 or less shows nothing even while the caret is shown.
void SetCaretHeight(Platform& platform, int height);

}  // namespace stylink
