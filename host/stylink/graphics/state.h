// The screen and the drawing state of the current port.
#pragma once

#include <cstdint>

namespace stylink {

struct GraphicsState {
    std::uint16_t screenPort = 0;    // handle (segment) of the screen's port record
    std::uint16_t screenPixels = 0;  // segment of the screen's pixel memory
    std::uint16_t currentPort = 0;
};

}  // namespace stylink
