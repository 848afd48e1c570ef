// Rectangles.
#pragma once

#include "src/platform/binding.h"

inline void SetRect(Rect* r, i16 x, i16 y, i16 width, i16 height) { Call(0x8a, r, x, y, width, height); }
