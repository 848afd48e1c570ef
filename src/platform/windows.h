// Windows, forms and the message box.
#pragma once

#include "src/platform/binding.h"

inline u16 GetFormId(u16 window) { return static_cast<u16>(Call(0xd5, window)); }

// Returns the button chosen, 1 or 2. A second caption of length 0 gives one button.
inline u16 MessageBox(void* unused1, const char* text, i16 textLength, const char* first, i16 firstLength,
                      const char* second, i16 secondLength, void* unused2, u16* error) {
    return static_cast<u16>(
        Call(0xaa, unused1, text, textLength, first, firstLength, second, secondLength, unused2, error));
}
