// The tools that follow the pen. Each starts at the pen-down point (window
// coordinates), draws into the current port, the canvas window, inside the clip
// the dispatcher set, and returns when the pen lifts.
#pragma once

#include "src/platform/types.h"

// One-pixel lines, white for the whole stroke when it starts on a black pixel.
void PencilTool(i16 x, i16 y);
// Lines of the current pen size, pattern and pattern mode.
void BrushTool(i16 x, i16 y);
// Twelve black dots around the pen, stamped again only when it is two pixels away.
void SprayTool(i16 x, i16 y);
// Scrolls the view so that the picture follows the pen; draws nothing itself.
void HandTool(i16 x, i16 y);
// The line from the pen-down point to the pen, rubber-banded.
void LineTool(i16 x, i16 y);
// The `DrawRoundRect` figure between the pen-down point and the pen, rubber-banded;
// corner is the corner diameter for both axes.
void ShapeTool(i16 x, i16 y, u16 corner);
