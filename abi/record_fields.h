// Where the fields of the platform's records lie: port and window records
// (GetWindowInfo), control records (GetControlRecord), field and list records
// (GetFieldRecord, GetListRecord), and the header of program Bitmaps and bitmap
// resources. Little-endian layouts in far memory and in the resource file, read
// and written only through their fields. The program reads them through
// src/platform/records.h; the platform, which writes them, uses these fields too,
// so this header depends on nothing of either side. Every record of a thing on
// screen begins with its Rect.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/field.h"

// Ports and windows: every port has this layout, and a window is a port whose
// Rect places it on the screen. The platform reads the Rect and the title afresh
// whenever it needs them, so the program may write them.
namespace port_record {
inline constexpr std::size_t kBytes = 64;
struct Record {
    static constexpr std::size_t kBytes = port_record::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kWidth{};
inline constexpr Field<std::uint16_t, 2> kHeight{};
inline constexpr Field<std::uint16_t, 4> kPixels{};  // segment of the pixel memory
inline constexpr Field<std::uint16_t, 6> kFlags{};
inline constexpr Field<Rect, 8> kRect{};                  // a window's, in screen coordinates
inline constexpr Field<Rect, 16> kBounds{};               // (0, 0, width - 1, height - 1)
inline constexpr Field<layout::FarPointer, 32> kTitle{};  // a window's title text, or 0:0
inline constexpr Field<std::uint16_t, 36> kTitleLength{};
// The other bytes from 24 on are the platform's own.
}  // namespace port_record

// Bits of the flags word.
inline constexpr std::uint16_t kPortFlag = 0x0001;
inline constexpr std::uint16_t kPortOverBitmap = 0x0002;  // the pixels are a program Bitmap's
inline constexpr std::uint16_t kIgnoredByMenus = 0x0004;  // the menu system leaves this window's events alone
inline constexpr std::uint16_t kWindowFlag = 0x0008;

// Controls. The modules keep the control's whole state here.
namespace control_record {
inline constexpr std::size_t kBytes = 64;
struct Record {
    static constexpr std::size_t kBytes = control_record::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<Rect, 0> kRect{};  // in the coordinates of the control's window
inline constexpr Field<std::uint16_t, 8> kId{};
inline constexpr Field<std::uint16_t, 12> kFrameStyle{};
inline constexpr Field<std::uint16_t, 14> kCorner{};  // the corner argument of a tool button's drawing
inline constexpr Field<std::int16_t, 16> kMinimum{};
inline constexpr Field<std::int16_t, 18> kMaximum{};
inline constexpr Field<std::int16_t, 20> kValue{};  // scroll bar: position; button: 1 highlighted, 0 normal
inline constexpr Field<std::uint8_t, 22> kEnabled{};
inline constexpr Field<std::uint8_t, 23> kState{};          // 0 not drawn yet, 0xFF hidden; else the module's
inline constexpr Field<layout::FarPointer, 25> kCaption{};  // char text, or 0:0
inline constexpr Field<std::uint16_t, 29> kCaptionLength{};
inline constexpr Field<std::int16_t, 35> kPageStep{};
inline constexpr Field<std::uint16_t, 37> kReserved{};  // cleared with a scroll bar's range
}  // namespace control_record

inline constexpr std::uint8_t kControlHidden = 0xff;  // the state byte of a hidden scroll bar

// Entry fields and list boxes: the platform keeps their text and items on its
// side; the records hold where they are and which they are.
namespace field_record {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = field_record::kBytes;
};
inline constexpr layout::Field<Record, Rect, 0> kRect{};  // window coordinates
inline constexpr layout::Field<Record, std::uint16_t, 8> kId{};
}  // namespace field_record

namespace list_record {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = list_record::kBytes;
};
inline constexpr layout::Field<Record, Rect, 0> kRect{};  // window coordinates
inline constexpr layout::Field<Record, std::uint16_t, 8> kId{};
}  // namespace list_record

// Program Bitmaps (src/image/bitmap.h says what they hold) and bitmap resources:
// the 16-byte header in front of the rows. The platform reads it to turn a Bitmap
// and to draw into a port over one; a resource's rows are packed.
namespace bitmap_header {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = bitmap_header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kMagic{};
inline constexpr Field<std::uint16_t, 2> kHeaderSize{};
inline constexpr Field<std::uint16_t, 4> kWidth{};
inline constexpr Field<std::uint16_t, 6> kHeight{};
inline constexpr Field<std::uint16_t, 8> kDataSize{};
inline constexpr Field<std::uint8_t, 10> kOrientation{};
inline constexpr Field<std::uint8_t, 11> kCompression{};  // 1: the rows are packed (resources)
inline constexpr Field<std::uint8_t, 12> kOne{};          // always 1
}  // namespace bitmap_header

inline constexpr std::uint16_t kBitmapMagic = 0x4942;  // "BI"
inline constexpr std::uint16_t kBitmapHeaderSize = bitmap_header::kBytes;
inline constexpr std::uint32_t kMaxBitmapData = 65518;  // the block stays within 65535 bytes
