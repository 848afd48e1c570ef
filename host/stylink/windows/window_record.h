// The window record: a port record (the layout every port of the platform has)
// in far memory, whose segment is the window's handle. Windows draw on the
// screen, so their pixel segment is the screen's. The program reads and writes
// some fields itself: it places the canvas window by writing the Rect at 8, and
// the file dialog swaps the title pointer at 32 for its own; the platform reads
// both afresh whenever it needs them, so the Rect at 8 is the truth about where a
// window is and how large it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/dos/bytes.h"
#include "host/stylink/windows/stack.h"

namespace stylink::window_record {

inline constexpr std::size_t kBytes = 64;
inline constexpr std::size_t kWidth = 0;
inline constexpr std::size_t kHeight = 2;
inline constexpr std::size_t kPixels = 4;   // segment of the pixel memory: the screen's
inline constexpr std::size_t kFlags = 6;
inline constexpr std::size_t kRect = 8;     // screen coordinates
inline constexpr std::size_t kClip = 16;    // (0, 0, width - 1, height - 1), as for every port
inline constexpr std::size_t kTitle = 32;   // far pointer to the title text, or 0:0
inline constexpr std::size_t kTitleLength = 36;

inline constexpr std::uint16_t kPortFlag = 0x0001;
inline constexpr std::uint16_t kWindowFlag = 0x0008;

inline Rect ReadRect(const std::uint8_t* record, std::size_t offset) {
    return {dos::PeekI16(record, offset), dos::PeekI16(record, offset + 2), dos::PeekI16(record, offset + 4),
            dos::PeekI16(record, offset + 6)};
}

inline void WriteRect(std::uint8_t* record, std::size_t offset, Rect r) {
    dos::Poke16(record, offset, static_cast<std::uint16_t>(r.x));
    dos::Poke16(record, offset + 2, static_cast<std::uint16_t>(r.y));
    dos::Poke16(record, offset + 4, static_cast<std::uint16_t>(r.width));
    dos::Poke16(record, offset + 6, static_cast<std::uint16_t>(r.height));
}

}  // namespace stylink::window_record
