// Copy to File: the selection written as a picture file, of the kind its name says.
#pragma once

#include "src/platform/types.h"

// Writes the selection bitmap (SelectionBitmap) to path as the screen shows it:
// a turned selection is written turned, laid out for the screen's orientation.
// Without a selection bitmap nothing is written and the code stays 0.
void WriteSelectionFile(const char* path, u16* error);
