// The canvas window's events: tools on pen-down, the palette, scrolling, the
// pointer shape and the position read-out.
#pragma once

#include "src/platform/types.h"

struct Tool;

// Returns 1 when the event was consumed. Sets *exitFlag to 0.
u8 EditorHandleEvent(u8* event, u8* exitFlag, u16* error);
// The tool of tool button `controlId` becomes the current one, its button
// highlighted; a marked or floating selection ends unless it is the selection
// tool. Other controls change nothing.
void SelectTool(u16 controlId);
// Makes `tool` the current one and highlights its button, leaving the button of
// the tool before as it is.
void ChooseTool(const Tool& tool);
void UpdatePointerShape(const u8* event);
// Draws "x,y:dx,dy" of the canvas point under (x, y), window coordinates.
void ShowPosition(i16 x, i16 y);
void SetAnchor(i16 x, i16 y);
void ClearAnchor();
