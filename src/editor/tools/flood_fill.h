// The fill tool: the white region around a point painted with the current pattern.
#pragma once

#include "src/platform/types.h"

// Paints the four-connected white region of the view around (x, y), window
// coordinates, with the current pattern and pattern mode; the view's edges are
// its borders. The span through (x, y) is painted even when (x, y) is black.
// Draws into the canvas window, which must be the current port.
void FloodFill(i16 x, i16 y);
