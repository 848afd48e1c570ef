// The text tool: a pen-down places the insertion point, and characters typed then
// are drawn into the window there, one by one, in the text font. What is typed
// stays pending until the next action commits it, so backspace restores the
// pixels under a character from the canvas and Undo takes the whole text back.
#pragma once

#include "src/platform/types.h"

// Places the insertion point at the pen-down point (window coordinates) and shows
// the caret there; the text typed from now on is one action. Leaves nothing
// pending.
void TextTool(i16 x, i16 y);
// One character of a key event: 8 takes back the last character of the line, 13
// starts a new line at the margin, anything else is drawn at the insertion point.
// A character that would not fit the view, or beyond 80 since the point was
// placed, is dropped.
void TextKey(u8 character);
// Moves the caret to the insertion point and shows the point in the read-out.
void PlaceCaret();
// The font for what is typed next (null: the font start-up selected); a shown
// caret takes its height.
void SetTextFont(void* font);
