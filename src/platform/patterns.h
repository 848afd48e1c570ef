// Pen and patterns, used by every drawing operation after them in any port. A
// pattern is 8 bytes, one per row from the top, bit 7 the leftmost pixel, set =
// black; it aligns to the port's own coordinates. Pattern modes: 0 the pattern
// replaces the pixels, 1 its black pixels clear, 2 its black pixels invert
// (drawing twice undoes), 3 only its black pixels are drawn.
#pragma once

#include "src/platform/binding.h"

inline void SetPattern(const u8* pattern) { Call<op::SetPattern>(pattern); }
inline void GetPattern(u8* pattern) { Call<op::GetPattern>(pattern); }
// Returns the mode in force before.
inline u16 SetPatternMode(u16 mode) { return Call<op::SetPatternMode>(mode); }
inline u16 GetPatternMode() { return Call<op::GetPatternMode>(); }
// The pen is a size x size square whose top-left corner follows the line. Returns
// the size in force before.
inline i16 SetPenSize(i16 size) { return Call<op::SetPenSize>(size); }
inline i16 GetPenSize() { return Call<op::GetPenSize>(); }
