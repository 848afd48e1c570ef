// The 64-byte record behind every port and window handle, as the platform and the
// program both lay it out: 0 width, 2 height, 4 segment of the pixel memory,
// 6 flags, 8 Rect (for a window its place on the screen), 16 bounds as
// (0, 0, width - 1, height - 1); 24..63 are the platform's own. A handle is the
// segment of the record's block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/stylink/graphics/draw.h"

namespace stylink::port {

inline constexpr std::size_t kRecordBytes = 64;

inline constexpr std::size_t kWidth = 0;
inline constexpr std::size_t kHeight = 2;
inline constexpr std::size_t kPixels = 4;
inline constexpr std::size_t kFlags = 6;
inline constexpr std::size_t kRect = 8;
inline constexpr std::size_t kBounds = 16;
// The port's clip rect in its own coordinates, meaningful only with kFlagClip:
// a record the program builds (all zero from 24) is clipped to its bounds.
inline constexpr std::size_t kClip = 24;
inline constexpr std::size_t kKind = 40;  // NewPort's kind argument, kept for the record
// 32 and 36 hold a window's title pointer and length (the windows family's).

inline constexpr std::uint16_t kFlagPort = 0x0001;
inline constexpr std::uint16_t kFlagBitmap = 0x0002;  // a port over a program Bitmap
inline constexpr std::uint16_t kFlagWindow = 0x0008;  // draws on the screen at its Rect
inline constexpr std::uint16_t kFlagClip = 0x0010;
inline constexpr std::uint16_t kFlagOwnPixels = 0x0020;  // NewPort: pixels in the same block

// The record of a live port or window handle, or null: the handle must start a
// live block of at least 64 bytes whose flags say port or window.
std::uint8_t* Record(std::uint16_t handle);

std::uint16_t Flags(const std::uint8_t* record);
gfx::Box RectAt(const std::uint8_t* record, std::size_t offset);
void PutRect(std::uint8_t* record, std::size_t offset, gfx::Box box);

// Fills a fresh record for a port of width x height over the pixel segment.
void InitPortRecord(std::uint8_t* record, int width, int height, std::uint16_t pixels, std::uint16_t flags);

}  // namespace stylink::port
