// Printing in-process: a canvas made here goes through the real print job and
// driver to a simulated printer, whose bytes come back.
#pragma once

#include <functional>
#include <string>

#include "src/image/bitmap.h"
#include "src/print/print.h"

namespace test {

inline constexpr u16 kEpson = kEpsonPrinter, kLaser = kLaserPrinter;

// Prints a w x h canvas, drawn by `paint`, on printer `index` of the table and
// returns what the printer received.
std::string PrintedStream(u16 index, u16 w, u16 h, const std::function<void(Bitmap*)>& paint);

}  // namespace test
