// What the editor asks of the selection, which is built over it: the selection
// (src/selection) uses the editor's window, view, scratch port, commits and pen
// tracking, and defines these for the editor, which includes nothing of it. They
// draw into the canvas window clipped to the view and leave the current port,
// clip, pattern and pattern mode as they were.
#pragma once

#include "src/platform/types.h"

// Nothing marked, nothing on the clipboard: the selection as a new editor has it.
void ResetSelection();
// The selection tool's pen-down at (x, y), window coordinates; follows the pen
// until it lifts.
void SelectionTool(i16 x, i16 y);
// Whether a selection floats: the selection tool's next stroke goes on with it.
bool SelectionFloating();
// Ends a marked selection (marquee removed) or puts a floating one down (pending:
// it reaches the canvas at the next commit). Nothing in the other states.
void Deselect();
// The editor's Undo takes back the action in progress: a floating selection goes
// without being put down, since the view is repainted from the canvas.
void ForgetFloatingSelection();

// Removes the marquee: a floating bitmap is drawn whole over it, a marked one gets
// the canvas pixels back. The marquee is the window's, never the picture's.
void HideMarquee();
// Shows a marked or floating selection: its bitmap at its place and the marquee.
void ShowSelection();
// Moves the marquee one step when more than 150 ticks went by since the last;
// returns 1 when it drew. The editor calls it for every canvas-window event.
u8 AnimateMarquee();

// Where (x, y), window coordinates, lies on a marked or floating selection: the
// pointer there is the tool's own inside it and the border pointer on its border
// band, where a pen-down resizes it.
enum SelectionPlace : u8 { kOffSelection, kInsideSelection, kOnSelectionBorder };
SelectionPlace SelectionPlaceAt(i16 x, i16 y);
