// The window record: a port record (the layout every port of the platform has,
// port_record in src/platform/record_fields.h) in far memory, whose segment is
// the window's handle. Windows draw on the screen, so their pixel segment is the
// screen's. The program reads and writes
// some fields itself: it places the canvas window by writing the Rect at 8, and
// the file dialog swaps the title pointer at 32 for its own; the platform reads
// both afresh whenever it needs them, so the Rect at 8 is the truth about where a
// window is and how large it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/dos/bytes.h"
#include "host/stylink/windows/stack.h"
#include "src/platform/record_fields.h"

namespace stylink::window_record {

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
