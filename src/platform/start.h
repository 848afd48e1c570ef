// Start and screen.
#pragma once

#include "src/platform/binding.h"

inline void ClearScreen() { Call(0x69); }
inline void SetStartupMode(u16 mode) { Call(0xe0, mode); }
inline u16 GetDeviceType() { return static_cast<u16>(Call(0xb8)); }
inline u16 GetScreenOrientation() { return static_cast<u16>(Call(0xa6)); }
inline void GetDisplaySize(i16* width, i16* height) { Call(0x6e, width, height); }
inline u32 GetTickCount() { return static_cast<u32>(Call(0x0c)); }
