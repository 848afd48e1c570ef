// A Rect the program hands over by pointer: four little-endian i16, x, y, width,
// height. A null pointer is no rectangle.
#pragma once

#include <optional>

#include "host/dos/bytes.h"
#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

inline std::optional<Box> ReadRect(const void* rect) {
    if (rect == nullptr) return std::nullopt;
    return Box{dos::PeekI16(rect, 0), dos::PeekI16(rect, 2), dos::PeekI16(rect, 4), dos::PeekI16(rect, 6)};
}

inline void WriteRect(void* rect, Box box) {
    if (rect == nullptr) return;
    dos::Poke16(rect, 0, static_cast<std::uint16_t>(box.x));
    dos::Poke16(rect, 2, static_cast<std::uint16_t>(box.y));
    dos::Poke16(rect, 4, static_cast<std::uint16_t>(box.width));
    dos::Poke16(rect, 6, static_cast<std::uint16_t>(box.height));
}

}  // namespace stylink::gfx
