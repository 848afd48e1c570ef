// The picture a window shows: the screen memory with the pointer and the caret
// drawn over it. Neither touches screen memory; they exist only in this picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/display/display.h"

namespace display {

// Screen memory's size in bytes.
inline constexpr std::size_t kScreenBytes = std::size_t{kScreenBytesPerRow} * kScreenHeight;

inline constexpr std::uint32_t kFrameBlack = 0xFF000000;  // ARGB8888
inline constexpr std::uint32_t kFrameWhite = 0xFFFFFFFF;

// Where the pointer is drawn: its hot spot lies on the pen point (screen pixels).
struct PointerAt {
    const Pointer& pointer;
    int x = 0;
    int y = 0;
};

// Fills `out` (kScreenWidth * kScreenHeight pixels, rows top to bottom) from
// `screen` (kScreenHeight rows of kScreenBytesPerRow bytes), then draws the pointer
// when one is given; the parts of it off the screen are cut away.
void ComposeFrame(std::span<const std::uint8_t> screen, const PointerAt* pointer, std::span<std::uint32_t> out);

// A box of frame pixels; empty when `width` is 0.
struct FrameBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameBox&, const FrameBox&) = default;
};

// The smallest box holding every pixel in which two frames differ, so that a
// window redraws only what changed (a moving pointer: a few hundred pixels).
FrameBox ChangedBox(std::span<const std::uint32_t> now, std::span<const std::uint32_t> before);

// Inverts the caret's pixels in a composed frame when it is shown; the parts off
// the screen are cut away.
void DrawCaret(const Caret& caret, std::span<std::uint32_t> out);

// What a backend draws over the screen, and what it last showed of the screen:
// the window and the page each keep one, and present only when it is behind.
struct ShownScreen {
    Pointer pointer;
    Caret caret;
    int pointerX = 0;  // the pen point, in screen pixels
    int pointerY = 0;
    bool pointerInside = false;
    bool stale = true;  // present even if the screen bytes did not change
    std::vector<std::uint8_t> shown = std::vector<std::uint8_t>(kScreenBytes);

    // True when `screen` is not what was last shown, or `stale` is set: `screen`
    // is then taken as shown and `stale` clears. Comparing with what was shown
    // means drawing need not announce each change for the backend to follow it.
    bool TakeChange(std::span<const std::uint8_t> screen);
    // The pen is at screen point (x, y): the pointer is drawn there.
    void PenAt(int x, int y);
    // The screen with the pointer (while inside) and the caret over it, into `out`.
    void Compose(std::span<const std::uint8_t> screen, std::span<std::uint32_t> out) const;
};

}  // namespace display
