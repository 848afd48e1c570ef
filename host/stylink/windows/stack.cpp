/*
 * Keeps the order of the shown windows and works out their rectangles. A handle is in frontToBack
 * only while its window is shown, so BringToFront and Hide change the list and the shown flag
 * together. Rectangles are read from the window record at each call and not cached, so one the
 * program has just written counts at once.
 */
#include "host/stylink/windows/stack.h"

#include <algorithm>

#include "host/dos/memory.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/window_draw.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

std::uint16_t WindowAt(const Platform& platform, int x, int y) {
    // WindowRect leaves out the frame and title strip, so a point on them misses this window and
    // may hit one behind it.
    for (std::uint16_t window : platform.windows.frontToBack)
        if (WindowRect(platform, window).Contains(x, y)) return window;
    return 0;
}

gfx::Box WindowRect(const Platform& platform, std::uint16_t window) {
    if (FindWindow(platform, window) == nullptr) return {};
    return gfx::RectAt(dos::FarPointer(window), port_record::kRect);
}

Point ScreenToWindow(const Platform& platform, std::uint16_t window, Point screen) {
    const gfx::Box r = WindowRect(platform, window);
    return {static_cast<std::int16_t>(screen.x - r.x), static_cast<std::int16_t>(screen.y - r.y)};
}

std::uint16_t FrontWindow(const Platform& platform) {
    const auto& order = platform.windows.frontToBack;
    return order.empty() ? 0 : order.front();
}

void BringToFront(Platform& platform, FormWindow& window) {
    auto& order = platform.windows.frontToBack;
    // Removing the handle first keeps it from being listed twice; for a hidden window this does
    // nothing. The active window is left to the caller.
    std::erase(order, window.handle);
    order.insert(order.begin(), window.handle);
    window.shown = true;
}

void Hide(Platform& platform, FormWindow& window) {
    std::erase(platform.windows.frontToBack, window.handle);
    window.shown = false;
    // This comes after the removal, so the hidden window cannot be chosen again. With no shown
    // window left, active becomes 0.
    if (platform.windows.active == window.handle) platform.windows.active = FrontWindow(platform);
}

gfx::Box OuterRect(const Platform& platform, const FormWindow& window) {
    gfx::Box r = WindowRect(platform, window.handle);
    if (!window.form.framed) return r;
    const int title = window.form.hasTitle ? kTitleStripHeight : 0;
    // A titled 100 x 50 window at (20, 40) covers 104 x 71 from (18, 21): 2 pixels of frame on
    // each side and 17 of title strip on top.
    return {static_cast<std::int16_t>(r.x - kFrameWidth), static_cast<std::int16_t>(r.y - kFrameWidth - title),
            static_cast<std::int16_t>(r.width + 2 * kFrameWidth),
            static_cast<std::int16_t>(r.height + 2 * kFrameWidth + title)};
}

gfx::Box CoveredRect(const Platform& platform, std::uint16_t window) {
    const FormWindow* w = FindWindow(platform, window);
    return w != nullptr ? OuterRect(platform, *w) : WindowRect(platform, window);
}

}  // namespace stylink
