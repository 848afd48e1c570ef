// Windows as the platform keeps them: records in far memory (the port layout,
// Rect in screen coordinates at offset 8) and their order on the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace stylink {

struct WindowState {
    std::vector<std::uint16_t> frontToBack;  // shown windows, front-most first
    std::uint16_t active = 0;
};

}  // namespace stylink
