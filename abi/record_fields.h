// Where the fields of the platform's records lie: port and window records
// (GetWindowInfo), control records (GetControlRecord), field and list records
// (GetFieldRecord, GetListRecord). Byte offsets into little-endian layouts in far
// memory. The program reads them through src/platform/records.h; the platform,
// which writes them, uses these offsets too, so this header depends on nothing
// of either side. Every record of a thing on screen begins with its Rect.
#pragma once

#include <cstddef>
#include <cstdint>

// Ports and windows: every port has this layout, and a window is a port whose
// Rect places it on the screen. The platform reads the Rect and the title afresh
// whenever it needs them, so the program may write them.
namespace port_record {
inline constexpr std::size_t kBytes = 64;
inline constexpr std::size_t kWidth = 0;
inline constexpr std::size_t kHeight = 2;
inline constexpr std::size_t kPixels = 4;  // segment of the pixel memory
inline constexpr std::size_t kFlags = 6;
inline constexpr std::size_t kRect = 8;     // a window's, in screen coordinates
inline constexpr std::size_t kBounds = 16;  // (0, 0, width - 1, height - 1)
inline constexpr std::size_t kTitle = 32;   // far pointer to a window's title text, or 0:0
inline constexpr std::size_t kTitleLength = 36;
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

inline constexpr std::uint8_t kControlHidden = 0xff;  // the state byte of a hidden scroll bar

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

// Program Bitmaps (src/image/bitmap.h says what they hold): the 16-byte header in
// front of the stored rows. The platform reads it to turn a Bitmap and to draw
// into a port over one.
namespace bitmap_header {
inline constexpr std::size_t kMagic = 0;
inline constexpr std::size_t kHeaderSize = 2;
inline constexpr std::size_t kWidth = 4;
inline constexpr std::size_t kHeight = 6;
inline constexpr std::size_t kDataSize = 8;
inline constexpr std::size_t kOrientation = 10;
inline constexpr std::size_t kCompression = 11;
inline constexpr std::size_t kOne = 12;  // always 1
}  // namespace bitmap_header

inline constexpr std::uint16_t kBitmapMagic = 0x4942;  // "BI"
inline constexpr std::uint16_t kBitmapHeaderSize = 16;
inline constexpr std::uint32_t kMaxBitmapData = 65518;  // the block stays within 65535 bytes
