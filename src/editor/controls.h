// The canvas window's controls as the editor reaches them.
#pragma once

#include "src/platform/types.h"

// The platform's record of control `id` of `window`; it begins with the Rect.
u8* GetControl(u16 window, u16 id);
// Sets the control's value and draws it.
void SetButtonState(u16 window, u16 id, i16 value);
// Inverts the frame around a pattern well; calling it twice removes the mark.
void TogglePatternMark(u16 window, u16 id);
