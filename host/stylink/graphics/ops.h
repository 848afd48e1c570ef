// The graphics family's operations, registered by group.
#pragma once

namespace stylink {

class OpTable;

void RegisterPortOps(OpTable& table);        // ports, clip, CopyBits
void RegisterScreenBitsOps(OpTable& table);  // SaveScreenBits, RestoreScreenBits
void RegisterBitmapTurnOps(OpTable& table);  // OrientBitmap, RotateBitmap
void RegisterPenOps(OpTable& table);         // pattern, pattern mode, pen size
void RegisterDrawingOps(OpTable& table);     // pixels, lines, rectangles, frames, masks
void RegisterRectOps(OpTable& table);        // rectangle arithmetic

}  // namespace stylink
