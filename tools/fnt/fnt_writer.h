// Writing Windows raster fonts, version 2.0 (layout in host/stylink/text/fnt.h).
#pragma once

#include <cstdint>
#include <vector>

#include "host/result.h"
#include "host/stylink/text/fnt.h"

namespace fnt {

// The file for `face`. The fields that follow from the glyphs are derived: the
// maximum width, the pixel width and pitch (fixed when every glyph is as wide as
// the first), the width bytes. Fails when the face could not be read back: no
// glyphs or not one per character from first to last, a pixel height outside
// 1..kMaxPixels, a glyph wider than kMaxPixels or whose rows do not fit its
// width and the pixel height, a default character outside the range, a copyright
// over 59 characters, a name holding a NUL, or a file over 64 KiB (the table's
// offsets are 16-bit).
Result<std::vector<std::uint8_t>> WriteFnt(const Face& face);

}  // namespace fnt
