// Pointer shapes: cursor resources as the display shows them.
#pragma once

#include <optional>

#include "host/display/display.h"
#include "host/stylink/text/fnt.h"

namespace stylink {

// A cursor is a font of exactly the characters 0 (picture) and 1 (mask), both
// 16 x 16, with its hot spot in the internal (x) and external (y) leading, inside
// the picture. Nothing for any other font.
std::optional<display::Pointer> CursorPointer(const fnt::Face& cursor);

// The platform's own pointer, shown until a shape is set and for a null shape.
display::Pointer DefaultPointer();

}  // namespace stylink
