// A rectangle as records and operation arguments lay it out: four packed
// little-endian words x, y, width, height. A point is inside when
// x <= px < x + width and y <= py < y + height.
#pragma once

#include <cstdint>

struct Rect {
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
};
static_assert(sizeof(Rect) == 8);
