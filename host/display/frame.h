// The picture a window shows: the screen memory with the pointer drawn over it.
// The pointer never touches screen memory; it exists only in this picture.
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

}  // namespace display
