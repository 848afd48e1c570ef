// The magnified mode: a region of the canvas shown eight times enlarged, every
// pixel a square parted from its neighbours by white lines. The tools never draw
// into the magnified picture: they draw at actual size into the work area, a copy
// of the region at (340, 150) in the window, which is the editor's `viewRect`
// while the mode is on (`canvasRect` is then the region, `penArea` the whole
// magnified view). After every step the picture is rebuilt from the work area.
#pragma once

#include "src/platform/types.h"

inline constexpr i16 kFatScale = 8;

// Switches the mode on (non-zero) or off. On: the region around `lastPen`, kept
// inside the normal view, is magnified; off: the work area is committed into the
// canvas and the normal view comes back at the scroll origin it had. When one of
// the two ports cannot be made the error is reported and the mode stays off.
// Switching to the mode in force changes nothing.
void SetFatBits(u8 on);
// Rebuilds and shows the whole magnified picture from the work area, with the
// framed work area pasted in at its own place. Only while the mode is on.
void RenderFatBits();
// A point of the magnified display to the work-area pixel it shows, and a
// work-area pixel to the top-left of its cell; window coordinates, in place.
void DisplayToWork(i16* x, i16* y);
void WorkToDisplay(i16* x, i16* y);
