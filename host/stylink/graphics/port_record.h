// The 64-byte record behind every port and window handle. The fields the program
// shares are laid out in abi/record_fields.h (port_record); 24..63 are
// the platform's own but for a window's title at 32 and 36. A handle is the
// segment of the record's block. The program reads and writes some fields of a
// window's record itself: it places the canvas window by writing the Rect at 8,
// and the file dialog swaps the title pointer at 32 for its own; the platform
// reads both afresh whenever it needs them, so the Rect at 8 is the truth about
// where a window is and how large it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/record_fields.h"

namespace stylink::port {

// The port's clip rect in its own coordinates, meaningful only with kFlagClip:
// a record the program builds (all zero from 24) is clipped to its bounds.
inline constexpr port_record::Field<Rect, 24> kClip{};
inline constexpr port_record::Field<std::uint8_t, 40> kKind{};  // NewPort's kind argument, kept for the record

// The platform's own flag bits, beside the shared ones (kPortFlag, kWindowFlag, ...).
inline constexpr std::uint16_t kFlagClip = 0x0010;
inline constexpr std::uint16_t kFlagOwnPixels = 0x0020;  // NewPort: pixels in the same block

// The record of a live port or window handle, or null: the handle must start a
// live block of at least 64 bytes whose flags say port or window.
std::uint8_t* Record(std::uint16_t handle);

std::uint16_t Flags(const std::uint8_t* record);

// Fills a fresh record for a port of width x height over the pixel segment.
void InitPortRecord(std::uint8_t* record, int width, int height, std::uint16_t pixels, std::uint16_t flags);

}  // namespace stylink::port
