#include "host/stylink/windows/stack.h"

#include <algorithm>

#include "host/dos/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/platform.h"

namespace stylink {

std::uint16_t WindowAt(const Platform& platform, int x, int y) {
    for (std::uint16_t window : platform.windows.frontToBack)
        if (WindowRect(platform, window).Contains(x, y)) return window;
    return 0;
}

Rect WindowRect(const Platform& platform, std::uint16_t window) {
    const auto& order = platform.windows.frontToBack;
    if (window == 0 || std::find(order.begin(), order.end(), window) == order.end()) return {};
    const std::uint8_t* record = dos::FarPointer(window);
    return {dos::PeekI16(record, 8), dos::PeekI16(record, 10), dos::PeekI16(record, 12),
            dos::PeekI16(record, 14)};
}

Point ScreenToWindow(const Platform& platform, std::uint16_t window, Point screen) {
    const Rect r = WindowRect(platform, window);
    return {static_cast<std::int16_t>(screen.x - r.x), static_cast<std::int16_t>(screen.y - r.y)};
}

}  // namespace stylink
