// Events and pen tracking.
#pragma once

#include "abi/event_record.h"
#include "src/platform/binding.h"

// Does not wait: with nothing queued the record's type is kNullEvent.
inline void GetEvent(u8* event, u16* error) { Call<op::GetEvent>(event, error); }
inline void PostEvent(const u8* event, u16* error) { Call<op::PostEvent>(event, error); }
inline void DefaultEvent(u8* event, u16* error) { Call<op::DefaultEvent>(event, error); }
// Pen coordinates in the record are relative to this window; for 0 they are the screen's.
inline u16 GetEventWindow() { return Call<op::GetEventWindow>(); }
inline void TrackPen(i16* x, i16* y, u8* down, u16* error) { Call<op::TrackPen>(x, y, down, error); }
