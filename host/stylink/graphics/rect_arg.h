// Rectangles as the program lays them out in memory (abi/rect.h): in a record's
// Rect field, or behind a pointer the program hands over (a null pointer is no
// rectangle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "abi/field.h"
#include "abi/rect.h"
#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

inline Box BoxOf(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
// A box stored as a Rect keeps the low 16 bits of each number, as the program's
// own words would.
inline Rect RectOf(Box b) {
    return {static_cast<std::int16_t>(b.x), static_cast<std::int16_t>(b.y), static_cast<std::int16_t>(b.width),
            static_cast<std::int16_t>(b.height)};
}

template <class RectField>
Box RectAt(const void* record, RectField field) {
    return BoxOf(field.Get(record));
}

template <class RectField>
void PutRect(void* record, RectField field, Box box) {
    field.Set(record, RectOf(box));
}

inline std::optional<Box> ReadRect(const void* rect) {
    if (rect == nullptr) return std::nullopt;
    return BoxOf(layout::Codec<Rect>::Load(static_cast<const std::uint8_t*>(rect)));
}

inline void WriteRect(void* rect, Box box) {
    if (rect != nullptr) layout::Codec<Rect>::Store(static_cast<std::uint8_t*>(rect), RectOf(box));
}

}  // namespace stylink::gfx
