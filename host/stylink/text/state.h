// The current font, the caret and the pointer shape.
#pragma once

#include <cstdint>
#include <vector>

#include "host/display/display.h"
#include "host/stylink/text/font.h"

namespace stylink {

// A font LoadFont put in far memory, which lives for the run.
struct LoadedFont {
    std::uint8_t* font = nullptr;
    std::size_t size = 0;
};

struct TextState {
    // The current font: a far pointer to FNT bytes the cache reads as sound, or
    // null before the program chooses one.
    const void* font = nullptr;
    FontCache fonts;
    std::vector<LoadedFont> loadedFonts;
    // The text caret, in screen coordinates; the display draws it (display::Caret).
    display::Caret caret;
    // The cursor resource shown as the pointer; null for the platform's arrow.
    const void* pointerShape = nullptr;
};

}  // namespace stylink
