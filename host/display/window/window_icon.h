// The window's icon: dist/velumark.svg drawn at 48 x 48, shipped beside it as a
// PAM picture (gray and alpha) and built into the window module, so nothing reads
// an SVG at run time. SDL hands it to the window manager (_NET_WM_ICON on X).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace display {

struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // rows top to bottom, ARGB8888
};

// A PAM picture of tuple type GRAYSCALE_ALPHA and maxval 255 as ARGB pixels, or
// nothing when `pam` is not one.
std::optional<IconPicture> ReadGrayAlphaPam(std::span<const std::uint8_t> pam);

// The built-in icon.
std::span<const std::uint8_t> WindowIconPam();

}  // namespace display
