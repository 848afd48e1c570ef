// The program's basic types.
#pragma once

#include <cstdint>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using i16 = std::int16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// x, y, width, height; a point is inside when x <= px < x + width and
// y <= py < y + height. Four packed i16, as the platform reads it.
struct Rect {
    i16 x;
    i16 y;
    i16 width;
    i16 height;
};
static_assert(sizeof(Rect) == 8);
