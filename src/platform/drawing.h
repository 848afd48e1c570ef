// Drawing into the current port, clipped to its clip rect. `corner` rounds a
// rectangle's or frame's corners by that many pixels (0 = square).
#pragma once

#include "src/platform/binding.h"

// 1 for a black pixel; 0 for white and outside the port.
inline u16 GetPixel(i16 x, i16 y) { return Call<op::GetPixel>(x, y); }
inline void SetPixel(i16 x, i16 y) { Call<op::SetPixel>(x, y); }
// One-pixel black and white lines, both ends included.
inline void DrawLine(i16 x0, i16 y0, i16 x1, i16 y1) { Call<op::DrawLine>(x0, y0, x1, y1); }
inline void EraseLine(i16 x0, i16 y0, i16 x1, i16 y1) { Call<op::EraseLine>(x0, y0, x1, y1); }
// A line of the current pen size, pattern and pattern mode.
inline void PenLine(i16 x0, i16 y0, i16 x1, i16 y1) { Call<op::PenLine>(x0, y0, x1, y1); }
inline void PaintRect(const Rect* r, u16 corner) { Call<op::PaintRect>(r, corner); }
inline void EraseRect(const Rect* r, u16 corner) { Call<op::EraseRect>(r, corner); }
inline void InvertRect(const Rect* r, u16 corner) { Call<op::InvertRect>(r, corner); }
// The current pattern in the current pattern mode.
inline void FillRect(const Rect* r, u16 corner) { Call<op::FillRect>(r, corner); }
// Frames lie outside `r`: the low two bits of `style` are the ring's thickness
// (style 1: the pixel ring just outside), 0x0200 adds a shadow right and below.
inline void DrawFrame(u16 style, const Rect* r, u16 corner) { Call<op::DrawFrame>(style, r, corner); }
inline void InvertFrame(u16 style, const Rect* r, u16 corner) { Call<op::InvertFrame>(style, r, corner); }
inline void FillFrame(u16 style, const Rect* r, u16 corner) { Call<op::FillFrame>(style, r, corner); }
// The current pattern in the current pattern mode through the black pixels of
// port `mask`'s `source`, placed with its top-left at (x, y): the current port
// keeps its pixels wherever the mask is white, in every mode.
inline void FillMask(u16 mask, const Rect* source, i16 x, i16 y) { Call<op::FillMask>(mask, source, x, y); }
// The Rect a frame of `style` around `inner` covers.
inline void GetFrameRect(u16 style, const Rect* inner, Rect* outer) { Call<op::GetFrameRect>(style, inner, outer); }
