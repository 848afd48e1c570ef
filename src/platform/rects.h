// Rectangles.
#pragma once

#include "src/platform/binding.h"

inline void SetRect(Rect* r, i16 x, i16 y, i16 width, i16 height) { Call<op::SetRect>(r, x, y, width, height); }
inline void CopyRect(const Rect* source, Rect* destination) { Call<op::CopyRect>(source, destination); }
// Moves every side in by `amount`; a negative amount grows the Rect.
inline void InsetRect(Rect* r, i16 amount) { Call<op::InsetRect>(r, amount); }
inline void OffsetRect(Rect* r, i16 dx, i16 dy) { Call<op::OffsetRect>(r, dx, dy); }
// 1 when x <= px < x + width and y <= py < y + height.
inline u16 PointInRect(i16 px, i16 py, const Rect* r) { return Call<op::PointInRect>(px, py, r); }
