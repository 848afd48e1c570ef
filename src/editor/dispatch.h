// Starting the current tool on a pen-down, and the one tracking step every tool
// loops on until the pen lifts.
#pragma once

#include "src/platform/types.h"

// The pen size that makes `DrawRoundRect` fill its figure.
inline constexpr i16 kSolidPenSize = 32767;

// Runs one tool action from the pen-down point (window coordinates) until the pen
// lifts: commits the previous action, draws only inside `viewRect` and leaves
// `pending` set when the window shows drawing the canvas does not hold yet. The
// pen size, pattern, pattern mode, port and clip are as they were afterwards.
void DispatchTool(i16 x, i16 y);
// Waits until the pen moves away from (*x, *y) or lifts, stores where it is now
// and shows it in the read-out. Returns non-zero while the pen is down.
u8 TrackPenStep(i16* x, i16* y);
