// The screen and the drawing state the platform keeps for the program: the current
// port and the pen. Clip rects live in each port's record.
#pragma once

#include <cstdint>

#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/turned_bitmap.h"

namespace stylink {

struct GraphicsState {
    std::uint16_t screenPort = 0;    // handle (segment) of the screen's port record
    std::uint16_t screenPixels = 0;  // segment of the screen's pixel memory
    std::uint16_t currentPort = 0;
    gfx::Pattern pattern = gfx::kBlack;
    std::uint16_t patternMode = 0;  // 0 replace, 1 black clears, 2 black inverts, 3 black only
    std::int16_t penSize = 1;       // an n x n square whose top-left follows the line
    gfx::UprightCopies uprightCopies;
};

}  // namespace stylink
