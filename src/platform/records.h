// The program's and the control modules' accessors for the platform's records
// of ports and windows, controls, fields and lists (abi/record_fields.h
// has the layouts; the event record has its own header).
#pragma once

#include "abi/bytes.h"
#include "abi/record_fields.h"
#include "host/dos/vectors.h"
#include "src/platform/types.h"

inline Rect RectAt(const u8* record, std::size_t offset) {
    return {dos::PeekI16(record, offset), dos::PeekI16(record, offset + 2), dos::PeekI16(record, offset + 4),
            dos::PeekI16(record, offset + 6)};
}
inline void SetRectAt(u8* record, std::size_t offset, const Rect& r) {
    dos::Poke16(record, offset, static_cast<u16>(r.x));
    dos::Poke16(record, offset + 2, static_cast<u16>(r.y));
    dos::Poke16(record, offset + 4, static_cast<u16>(r.width));
    dos::Poke16(record, offset + 6, static_cast<u16>(r.height));
}

// Ports and windows.
inline u16 PortPixelSegment(const u8* port) { return dos::Peek16(port, port_record::kPixels); }
inline u16 PortFlags(const u8* port) { return dos::Peek16(port, port_record::kFlags); }
inline Rect WindowRectOf(const u8* window) { return RectAt(window, port_record::kRect); }
inline void SetWindowRectOf(u8* window, const Rect& r) { SetRectAt(window, port_record::kRect, r); }

// Controls.
inline Rect ControlRectOf(const u8* c) { return RectAt(c, control_record::kRect); }
inline void SetControlRectOf(u8* c, const Rect& r) { SetRectAt(c, control_record::kRect, r); }
inline u16 ControlId(const u8* c) { return dos::Peek16(c, control_record::kId); }
inline u16 ControlFrameStyle(const u8* c) { return dos::Peek16(c, control_record::kFrameStyle); }
inline u16 ControlCorner(const u8* c) { return dos::Peek16(c, control_record::kCorner); }
inline i16 ControlMinimum(const u8* c) { return dos::PeekI16(c, control_record::kMinimum); }
inline i16 ControlMaximum(const u8* c) { return dos::PeekI16(c, control_record::kMaximum); }
inline void SetControlMaximum(u8* c, i16 maximum) {
    dos::Poke16(c, control_record::kMaximum, static_cast<u16>(maximum));
}
inline i16 ControlValue(const u8* c) { return dos::PeekI16(c, control_record::kValue); }
inline void SetControlValueOf(u8* c, i16 value) { dos::Poke16(c, control_record::kValue, static_cast<u16>(value)); }
inline u8 ControlEnabled(const u8* c) { return c[control_record::kEnabled]; }
inline void SetControlEnabled(u8* c, u8 enabled) { c[control_record::kEnabled] = enabled; }
inline u8 ControlState(const u8* c) { return c[control_record::kState]; }
inline void SetControlState(u8* c, u8 state) { c[control_record::kState] = state; }
inline const char* ControlCaption(const u8* c) {
    return static_cast<const char*>(dos::PeekFar(c, control_record::kCaption));
}
inline u16 ControlCaptionLength(const u8* c) { return dos::Peek16(c, control_record::kCaptionLength); }
inline i16 ControlPageStep(const u8* c) { return dos::PeekI16(c, control_record::kPageStep); }
inline void SetControlPageStep(u8* c, i16 step) { dos::Poke16(c, control_record::kPageStep, static_cast<u16>(step)); }
inline void ClearControlReserved(u8* c) { dos::Poke16(c, control_record::kReserved, 0); }
