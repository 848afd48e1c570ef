// The picture a window shows: the screen memory with the pointer and the caret
// drawn over it. Neither touches screen memory; they exist only in this picture.
#pragma once

#include <cstdint>
#include <span>

#include "host/display/display.h"

namespace display {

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

}  // namespace display
