// Reading the byte streams Velumark's printer drivers write: LaserJet (PCL) raster
// graphics and Epson 8-pin bit images. What a page would show is decoded; other
// commands are skipped with a warning, and a stream cut short (a cancelled job)
// gives what arrived in whole: the rows or bands before the cut.
#pragma once

#include <cstdint>
#include <span>

#include "tools/prn/page.h"

namespace prn {

enum class Language { LaserJet, Epson };

// Pages end at a form feed or, on a LaserJet, a reset (ESC E), and at the end of
// the stream.
Decoded DecodeLaserJet(std::span<const std::uint8_t> stream);
Decoded DecodeEpson(std::span<const std::uint8_t> stream);
Decoded Decode(Language language, std::span<const std::uint8_t> stream);

// LaserJet when the first command is one of PCL's (ESC & ..., ESC * and a lower
// case letter, ESC E), else Epson.
Language GuessLanguage(std::span<const std::uint8_t> stream);

// No page grows beyond this many dots either way; what would lies outside it and
// is left out with a warning.
inline constexpr int kMaxDots = 1 << 20;

}  // namespace prn
