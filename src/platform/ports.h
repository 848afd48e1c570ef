// Ports and bits. A port handle is the segment of the port's 64-byte record; the
// program builds such records for its own bitmaps.
#pragma once

#include "src/platform/binding.h"

inline u16 NewPort(i16 width, i16 height, u8 orientation, u16* error) {
    return static_cast<u16>(Call(0x5c, width, height, orientation, error));
}
inline void DisposePort(u16 port, u8 flags, u16* error) { Call(0x5d, port, flags, error); }
inline void SetPort(u16 port) { Call(0x5f, port); }
inline u16 GetPort() { return static_cast<u16>(Call(0x61)); }
inline u16 GetScreenPort() { return static_cast<u16>(Call(0x63)); }
// The record of any port or window handle; null for a handle that is neither.
inline u8* GetWindowInfo(u16 handle) { return CallPointer<u8*>(0x66, handle); }
// Copies `source` of port `from` to (x, y) of port `to`, clipped to the
// destination's clip.
inline void CopyBits(u16 from, u16 to, const Rect* source, i16 x, i16 y) { Call(0x6c, from, to, source, x, y); }
