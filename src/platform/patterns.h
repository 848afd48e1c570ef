// Pen and patterns, used by every drawing operation after them in any port. A
// pattern is 8 bytes, one per row from the top, bit 7 the leftmost pixel, set =
// black; it aligns to the port's own coordinates. Pattern modes: 0 the pattern
// replaces the pixels, 1 its black pixels clear, 2 its black pixels invert
// (drawing twice undoes), 3 only its black pixels are drawn.
#pragma once

#include "src/platform/binding.h"

inline void SetPattern(const u8* pattern) { Call(0x72, pattern); }
inline void GetPattern(u8* pattern) { Call(0x74, pattern); }
// Returns the mode in force before.
inline u16 SetPatternMode(u16 mode) { return static_cast<u16>(Call(0x73, mode)); }
inline u16 GetPatternMode() { return static_cast<u16>(Call(0x75)); }
// The pen is a size x size square whose top-left corner follows the line. Returns
// the size in force before.
inline i16 SetPenSize(i16 size) { return static_cast<i16>(Call(0xdb, size)); }
inline i16 GetPenSize() { return static_cast<i16>(Call(0xdc)); }
