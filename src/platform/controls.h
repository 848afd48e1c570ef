// Controls of open forms. A control's record (GetControlRecord) begins with its
// Rect in window coordinates; 8 its id, 12 its frame style, 16/18 minimum and
// maximum, 20 its value, 22 enabled, 23 its state, 35 a scroll bar's page step.
#pragma once

#include "src/platform/binding.h"

// The handle of control `id` of `window`, or 0.
inline u16 GetControlHandle(u16 window, u16 id) { return Call<op::GetControlHandle>(window, id); }
inline u8* GetControlRecord(u16 window, u16 handle) { return Call<op::GetControlRecord>(window, handle); }
inline void SetControlValue(u8* control, i16 value) { Call<op::SetControlValue>(control, value); }
// Message 0 draws the whole control, 1 updates it after a change of value.
inline void DrawControl(u8* control, u16 message) { Call<op::DrawControl>(control, message); }
