// Creating the canvas editor.
#pragma once

#include "src/platform/types.h"

// Opens the canvas window below the menu area and shows `canvas` in it with the
// start tool, pattern 0 and pen size 3 chosen. Errors are left in the error code.
void EditorCreate(u8* canvas, u16* error);
