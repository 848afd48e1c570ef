// The menu bar and its drop-down menus, drawn by the program itself, and the
// pre-filter that drives them from pen and keys. Items carry command codes; a
// chosen item comes back through the main loop as a menu-command event (type 7:
// 17 the menu, 19 the item, 21 the command).
#pragma once

#include "src/platform/types.h"

// Builds the bar from bar resource `barResourceId` and the drop-down resources
// after it (one per title) in the current font, and draws it on the screen, which
// it leaves the current and active port. Returns 0 or LoadResource's error; on an
// error the bar is not drawn.
u16 BuildMenuBar(u16 barResourceId);
// Draws the bar into the current port, which must be the screen port. Closes
// nothing: call it only while no drop-down is open.
void DrawMenuBar();

// Enables or disables the first item, in menu order and then item order, that
// carries `command`; a command no item carries is ignored. Nothing is redrawn: the
// change shows the next time the item's drop-down opens.
void EnableCommand(u16 command, u8 enabled);
// EnableCommand for every command from first to last, both included.
void EnableCommandRange(u16 first, u16 last, u8 enabled);

// Whether a drop-down is open. While one is, no window draws over it: the
// program's windows wait until the menus close.
u8 MenuIsDown();

// Offered every event before any window sees it. Returns non-zero when the event
// was consumed by the menus.
u8 MenuPreFilter(u8* event);
// The key part of the pre-filter: item shortcuts anywhere, title shortcuts, and
// the keys that move through an open drop-down.
u8 HandleMenuKey(const u8* event);
// Follows the pen at screen point (x, y) over the bar and the open drop-down.
void TrackMenuPen(i16 x, i16 y);
