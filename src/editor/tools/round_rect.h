// The figures of the shape tools: rectangles, rectangles with elliptic corners and
// ellipses, outlined or filled, drawn as horizontal spans.
#pragma once

#include "src/platform/types.h"

// Draws inside r (current port coordinates) with the current pattern and pattern
// mode. The outline is as thick as the current pen size; a pen size above half the
// width or half the height fills the figure. Non-zero corner diameters grow by
// twice the thickness and are clamped to r's size; 1000 makes an ellipse. Nothing
// is drawn outside r, and the pen size is left as it was.
void DrawRoundRect(const Rect* r, u16 cornerWidth, u16 cornerHeight);
