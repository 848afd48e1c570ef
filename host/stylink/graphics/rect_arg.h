// Rectangles as the program lays them out in memory: four little-endian i16, x,
// y, width, height, in a record at an offset or behind a pointer the program
// hands over (a null pointer is no rectangle).
#pragma once

#include <cstddef>
#include <optional>

#include "abi/bytes.h"
#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

inline Box RectAt(const void* bytes, std::size_t offset) {
    return {dos::PeekI16(bytes, offset), dos::PeekI16(bytes, offset + 2), dos::PeekI16(bytes, offset + 4),
            dos::PeekI16(bytes, offset + 6)};
}

inline void PutRect(void* bytes, std::size_t offset, Box box) {
    dos::Poke16(bytes, offset, static_cast<std::uint16_t>(box.x));
    dos::Poke16(bytes, offset + 2, static_cast<std::uint16_t>(box.y));
    dos::Poke16(bytes, offset + 4, static_cast<std::uint16_t>(box.width));
    dos::Poke16(bytes, offset + 6, static_cast<std::uint16_t>(box.height));
}

inline std::optional<Box> ReadRect(const void* rect) {
    if (rect == nullptr) return std::nullopt;
    return RectAt(rect, 0);
}

inline void WriteRect(void* rect, Box box) {
    if (rect != nullptr) PutRect(rect, 0, box);
}

}  // namespace stylink::gfx
