// Changing the selection's pixels: resizing a floating selection from its border
// band, Invert and Rotate.
#pragma once

#include "src/image/bitmap.h"
#include "src/platform/types.h"

// The pen-down at (x, y) in a floating selection: 0 when it is not on the border
// band (nothing done), else follows the pen until it lifts, scaling the pixels
// from the stroke's start every step, and returns 1. When a step cannot scale,
// the selection goes back to its pixels and rectangle from before the stroke.
u8 ResizeSelection(i16 x, i16 y, u16* error);
// A new Bitmap of width x height with source's orientation byte: nearest-neighbour
// scaling in fixed point (6 fractional bits); the rounded-down steps can leave the
// last columns and rows white. Null with the allocation's code (9012 for a zero
// size, or a size of more than 1023).
Bitmap* ScaleBitmap(const Bitmap* source, u16 width, u16 height, u16* error);
// Black and white exchanged in the whole selection, the parts outside the view
// included. A marked selection is lifted first.
void InvertSelection();
// The selection turned a quarter turn clockwise about its top-left corner. A
// marked selection is lifted first.
void RotateSelection();
