// The program's and the control modules' accessors for the platform's records
// of ports and windows, controls, fields and lists (abi/record_fields.h
// has the layouts; the event record has its own header).
#pragma once

#include "abi/record_fields.h"
#include "host/dos/vectors.h"
#include "src/platform/types.h"

// Ports and windows.
inline u16 PortPixelSegment(const u8* port) { return port_record::kPixels.Get(port); }
// PrintPort tests kPortOverBitmap in these: when it is set the picture is copied from the port
// itself, otherwise from the screen at the window's Rect.
inline u16 PortFlags(const u8* port) { return port_record::kFlags.Get(port); }
// Returned by value, so a change to the result leaves the record alone until SetWindowRectOf
// stores it.
inline Rect WindowRectOf(const u8* window) { return port_record::kRect.Get(window); }
inline void SetWindowRectOf(u8* window, const Rect& r) { port_record::kRect.Set(window, r); }

// Controls.
inline Rect ControlRectOf(const u8* c) { return control_record::kRect.Get(c); }
// Writes the record directly and makes no platform call, so nothing is redrawn here.
inline void SetControlRectOf(u8* c, const Rect& r) { control_record::kRect.Set(c, r); }
inline u16 ControlId(const u8* c) { return control_record::kId.Get(c); }
inline u16 ControlFrameStyle(const u8* c) { return control_record::kFrameStyle.Get(c); }
inline u16 ControlCorner(const u8* c) { return control_record::kCorner.Get(c); }
inline i16 ControlMinimum(const u8* c) { return control_record::kMinimum.Get(c); }
inline i16 ControlMaximum(const u8* c) { return control_record::kMaximum.Get(c); }
// The value is not adjusted: with a value of 50, a new maximum of 20 leaves 50 standing.
inline void SetControlMaximum(u8* c, i16 maximum) { control_record::kMaximum.Set(c, maximum); }
inline i16 ControlValue(const u8* c) { return control_record::kValue.Get(c); }
// Stores the value as given; nothing here holds it between ControlMinimum and ControlMaximum, so
// the range is the caller's concern.
inline void SetControlValueOf(u8* c, i16 value) { control_record::kValue.Set(c, value); }
inline u8 ControlEnabled(const u8* c) { return control_record::kEnabled.Get(c); }
inline void SetControlEnabled(u8* c, u8 enabled) { control_record::kEnabled.Set(c, enabled); }
inline u8 ControlState(const u8* c) { return control_record::kState.Get(c); }
inline void SetControlState(u8* c, u8 state) { control_record::kState.Set(c, state); }
// The record keeps a far pointer here, which PeekFar reads; the text itself is not copied. Its
// length is a separate field, read by ControlCaptionLength.
inline const char* ControlCaption(const u8* c) {
    return static_cast<const char*>(dos::PeekFar(c, control_record::kCaption));
}
inline u16 ControlCaptionLength(const u8* c) { return control_record::kCaptionLength.Get(c); }
inline i16 ControlPageStep(const u8* c) { return control_record::kPageStep.Get(c); }
inline void SetControlPageStep(u8* c, i16 step) { control_record::kPageStep.Set(c, step); }
inline void ClearControlReserved(u8* c) { control_record::kReserved.Set(c, 0); }
