// The view onto the canvas: layout, the scroll bars, installing a canvas and
// scrolling it.
#pragma once

#include "src/platform/types.h"

// Makes bitmap the edited canvas, shown with canvas point (originX, originY) at the
// view's top-left, moved inside the canvas if needed. A different bitmap releases
// the previous one and clears `modified` and `pending`.
void InstallCanvas(u8* bitmap, i16 originX, i16 originY, u16* error);
// Sets `viewRect`, the scroll bars and the gray surround for a canvas of the size
// given, inside a copy of `areaRect`.
void LayoutView(Rect area, i16 width, i16 height);
// r is the area on entry and the view on return.
void PlaceScrollBars(Rect* r, i16 width, i16 height);
void UpdateScrollBars(u8 redraw);
void HideScrollBars();
// Moves the canvas origin by (deltaX, deltaY) canvas pixels, kept inside the
// canvas, and repaints the view. Neither the bars nor the magnified picture follow.
void ScrollView(i16 deltaX, i16 deltaY);
// Paints again the part of the canvas window under r (screen coordinates) that a
// dialog covered and left: the gray around the view, the view's frame, the scroll
// bars and the picture as the canvas holds it, for they may have changed while it
// was covered. Nothing of the canvas window under a dialog is pending drawing:
// opening one commits, and drawing is clipped by it.
void RepaintUnder(const Rect* screenRect);
