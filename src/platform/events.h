// Events and pen tracking.
#pragma once

#include "src/platform/binding.h"
#include "src/platform/event_record.h"

inline void GetEvent(u8* event, u16* error) { Call(0x0a, event, error); }
inline void PostEvent(const u8* event, u16* error) { Call(0x0b, event, error); }
inline void DefaultEvent(u8* event, u16* error) { Call(0x41, event, error); }
inline u16 GetEventWindow() { return static_cast<u16>(Call(0x62)); }
inline void TrackPen(i16* x, i16* y, u8* down, u16* error) { Call(0x4e, x, y, down, error); }
