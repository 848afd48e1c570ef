// What every fuzz target of a picture reader checks of the Bitmap it was given:
// each byte it claims can be read (a header that lies is caught), and it goes
// back to far memory whole.
#pragma once

#include "src/image/bitmap.h"

inline void CheckAndFreeBitmap(Bitmap* b) {
    if (b == nullptr) return;
    volatile u8 sum = 0;
    for (u32 i = 0; i < BitmapDataSize(b); ++i) sum = static_cast<u8>(sum + BitmapData(b)[i]);
    u16 freed = 0;
    BitmapFree(b, &freed);
    if (freed != 0) __builtin_trap();
}
