// What every selection operation does around its drawing: the canvas window
// current and clipped to the view, then the caller's port and clip back.
#pragma once

#include "src/platform/types.h"

struct ViewDrawing {
    u16 port;
    Rect clip;
};
ViewDrawing BeginViewDrawing();
void EndViewDrawing(const ViewDrawing& saved);

// The common part of two rectangles; width or height 0 when they do not meet.
Rect IntersectRects(const Rect& a, const Rect& b);

// The magnified picture follows what the work area shows now.
void RefreshMagnified();

// Before an Edit command changes pixels: the marquee is removed and the view as it
// shows now becomes the canvas, so that Undo takes back that command alone.
void CommitBeforeEdit();
// The start of Invert and Rotate: CommitBeforeEdit, and a marked selection lifted
// (white behind), since only floating pixels are put down and taken back by Undo
// like any change. True when a floating selection has pixels to change.
bool BeginPixelEdit();
