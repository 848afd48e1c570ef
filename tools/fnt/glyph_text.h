// The readable source of a font or cursor: header lines, then every glyph as a
// grid of '#' (black) and '.' (white), one text line per pixel row.
//
//   # a comment line (outside a grid; not made of '#' and '.' alone)
//   face Sandhill            the face name, the rest of the line ("face" alone: none)
//   copyright Public domain  the rest of the line, at most 59 characters
//   height 12                pixel height: the rows of every grid
//   ascent 10
//   points 9                 nominal size, and `resolution 96 96` (vertical, horizontal)
//   weight 700
//   charset 0
//   family swiss             dontcare roman swiss modern script decorative
//   average 7                the average width
//   chars 0 255              first and last character
//   default 96               the default character, counted from the first (as stored)
//   break 0                  the break character, counted from the first
//   leading 0 0              internal and external leading; a cursor writes its
//   hotspot 1 14             hot spot instead (x in the internal, y in the external)
//   fill 127                 unlisted characters take this one's glyph
//
//   char 65 A                the code (decimal or 0x..), then any note
//   .##.
//   #..#                     exactly `height` rows, all as long as the glyph is wide
//
// Numbers are decimal or 0x hexadecimal. Without `fill`, every character from the
// first to the last needs its grid.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/result.h"
#include "host/stylink/text/fnt.h"

namespace fnt {

// The face `text` describes; failures name `file` and the line.
Result<Face> ParseGlyphText(std::string_view text, const std::filesystem::path& file);

// `face` in the same form, every character written out.
std::string FormatGlyphText(const Face& face);

}  // namespace fnt
