// Drawing a window: its frame and title strip (for the framed dialogs), its
// background, then its pictures, boxes, texts, fields, lists and controls.
#pragma once

#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

// A framed window's frame is this many pixels around its rectangle; a window with
// a title has its title strip (the title's line and a separating line) above it,
// inside the frame.
inline constexpr int kFrameWidth = 2;
inline constexpr int kTitleStripHeight = 17;

// Draws the whole window. The canvas window (not framed) keeps whatever lies
// under its parts: the program paints its background first.
void DrawWindow(Platform& platform, FormWindow& window);

}  // namespace stylink
