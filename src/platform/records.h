// The platform's records that the program and the control modules read and
// write by offset: port and window records (GetWindowInfo), control records
// (GetControlRecord), field and list records (GetFieldRecord, GetListRecord).
// Byte layouts in far memory, little-endian; the event record has its own
// header. Every record of a thing on screen begins with its Rect.
#pragma once

#include "host/dos/bytes.h"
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

// Ports and windows: every port has this layout, and a window is a port whose
// Rect places it on the screen. The platform reads the Rect and the title afresh
// whenever it needs them, so the program may write them.
namespace port_record {
inline constexpr std::size_t kBytes = 64;
inline constexpr std::size_t kWidth = 0;
inline constexpr std::size_t kHeight = 2;
inline constexpr std::size_t kPixels = 4;  // segment of the pixel memory
inline constexpr std::size_t kFlags = 6;
inline constexpr std::size_t kRect = 8;    // a window's, in screen coordinates
inline constexpr std::size_t kClip = 16;   // (0, 0, width - 1, height - 1)
inline constexpr std::size_t kTitle = 32;  // far pointer to a window's title text, or 0:0
inline constexpr std::size_t kTitleLength = 36;
}  // namespace port_record

// Bits of the flags word.
inline constexpr u16 kPortFlag = 0x0001;
inline constexpr u16 kPortOverBitmap = 0x0002;  // the pixels are a program Bitmap's
inline constexpr u16 kIgnoredByMenus = 0x0004;  // the menu system leaves this window's events alone
inline constexpr u16 kWindowFlag = 0x0008;

inline u16 PortPixelSegment(const u8* port) { return dos::Peek16(port, port_record::kPixels); }
inline u16 PortFlags(const u8* port) { return dos::Peek16(port, port_record::kFlags); }
inline Rect WindowRectOf(const u8* window) { return RectAt(window, port_record::kRect); }
inline void SetWindowRectOf(u8* window, const Rect& r) { SetRectAt(window, port_record::kRect, r); }

// Controls. The modules keep the control's whole state here.
namespace control_record {
inline constexpr std::size_t kBytes = 64;
inline constexpr std::size_t kRect = 0;  // in the coordinates of the control's window
inline constexpr std::size_t kId = 8;
inline constexpr std::size_t kFrameStyle = 12;
inline constexpr std::size_t kCorner = 14;  // the corner argument of a tool button's drawing
inline constexpr std::size_t kMinimum = 16;
inline constexpr std::size_t kMaximum = 18;
inline constexpr std::size_t kValue = 20;    // scroll bar: position; button: 1 highlighted, 0 normal
inline constexpr std::size_t kEnabled = 22;  // byte
inline constexpr std::size_t kState = 23;    // byte: 0 not drawn yet, 0xFF hidden; else the module's
inline constexpr std::size_t kCaption = 25;  // far char*, or 0:0
inline constexpr std::size_t kCaptionLength = 29;
inline constexpr std::size_t kPageStep = 35;
inline constexpr std::size_t kReserved = 37;  // cleared with a scroll bar's range
}  // namespace control_record

inline constexpr u8 kControlHidden = 0xff;  // the state byte of a hidden scroll bar

inline Rect ControlRectOf(const u8* c) { return RectAt(c, control_record::kRect); }
inline void SetControlRectOf(u8* c, const Rect& r) { SetRectAt(c, control_record::kRect, r); }
inline u16 ControlId(const u8* c) { return dos::Peek16(c, control_record::kId); }
inline u16 ControlFrameStyle(const u8* c) { return dos::Peek16(c, control_record::kFrameStyle); }
inline u16 ControlCorner(const u8* c) { return dos::Peek16(c, control_record::kCorner); }
inline i16 ControlMinimum(const u8* c) { return dos::PeekI16(c, control_record::kMinimum); }
inline i16 ControlMaximum(const u8* c) { return dos::PeekI16(c, control_record::kMaximum); }
inline void SetControlMaximum(u8* c, i16 maximum) { dos::Poke16(c, control_record::kMaximum, static_cast<u16>(maximum)); }
inline i16 ControlValue(const u8* c) { return dos::PeekI16(c, control_record::kValue); }
inline void SetControlValueOf(u8* c, i16 value) { dos::Poke16(c, control_record::kValue, static_cast<u16>(value)); }
inline u8 ControlEnabled(const u8* c) { return c[control_record::kEnabled]; }
inline void SetControlEnabled(u8* c, u8 enabled) { c[control_record::kEnabled] = enabled; }
inline u8 ControlState(const u8* c) { return c[control_record::kState]; }
inline void SetControlState(u8* c, u8 state) { c[control_record::kState] = state; }
inline const char* ControlCaption(const u8* c) { return static_cast<const char*>(dos::PeekFar(c, control_record::kCaption)); }
inline u16 ControlCaptionLength(const u8* c) { return dos::Peek16(c, control_record::kCaptionLength); }
inline i16 ControlPageStep(const u8* c) { return dos::PeekI16(c, control_record::kPageStep); }
inline void SetControlPageStep(u8* c, i16 step) { dos::Poke16(c, control_record::kPageStep, static_cast<u16>(step)); }
inline void ClearControlReserved(u8* c) { dos::Poke16(c, control_record::kReserved, 0); }

// Entry fields and list boxes: the platform keeps their text and items on its
// side; the records hold where they are and which they are.
namespace field_record {
inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kRect = 0;  // window coordinates
inline constexpr std::size_t kId = 8;
}  // namespace field_record

namespace list_record {
inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kRect = 0;  // window coordinates
inline constexpr std::size_t kId = 8;
}  // namespace list_record

inline Rect FieldRectOf(const u8* f) { return RectAt(f, field_record::kRect); }
inline u16 FieldId(const u8* f) { return dos::Peek16(f, field_record::kId); }
inline Rect ListRectOf(const u8* l) { return RectAt(l, list_record::kRect); }
inline u16 ListId(const u8* l) { return dos::Peek16(l, list_record::kId); }
