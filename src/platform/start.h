// Start and screen.
#pragma once

#include "src/platform/binding.h"

// Passes each request straight to the platform through Call and keeps no state.
inline void ClearScreen() { Call<op::ClearScreen>(); }
inline void SetStartupMode(u16 mode) { Call<op::SetStartupMode>(mode); }
inline u16 GetDeviceType() { return Call<op::GetDeviceType>(); }
// PrintPort tests bit 0: an odd value swaps rows and columns.
inline u16 GetScreenOrientation() { return Call<op::GetScreenOrientation>(); }
inline void GetDisplaySize(i16* width, i16* height) { Call<op::GetDisplaySize>(width, height); }
inline u32 GetTickCount() { return Call<op::GetTickCount>(); }
