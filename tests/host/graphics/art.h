// Small ports as text, one line per row, '#' black and '.' white, read through
// the platform's own GetPixel; and a way to paint such text into the current port.
#pragma once

#include <string>
#include <string_view>

#include "src/platform/drawing.h"
#include "src/platform/ports.h"

namespace test {

inline std::string Art(u16 port) {
    const u16 previous = GetPort();
    SetPort(port);
    i16 width = 0, height = 0;
    GetPortSize(&width, &height);
    std::string out;
    for (i16 y = 0; y < height; ++y) {
        for (i16 x = 0; x < width; ++x) out += GetPixel(x, y) ? '#' : '.';
        out += '\n';
    }
    SetPort(previous);
    return out;
}

// What Art gives for an all-white port.
inline std::string Blank(int width, int height) {
    std::string out;
    for (int y = 0; y < height; ++y) out += std::string(static_cast<std::size_t>(width), '.') + '\n';
    return out;
}

// Rows of '#' and '.', drawn black with SetPixel into the current port at (0, 0).
inline void Paint(std::string_view art) {
    i16 x = 0, y = 0;
    for (char c : art) {
        if (c == '\n') {
            x = 0;
            ++y;
            continue;
        }
        if (c == '#') SetPixel(x, y);
        ++x;
    }
}

}  // namespace test
