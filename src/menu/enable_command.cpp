/*
 * Looks up menu items by command code and sets their enabled flag.
 */
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"

void EnableCommand(u16 command, u8 enabled) {
    for (DropDownMenu& m : menu.bar.menus)
        for (MenuItem& item : m.items)
            if (item.command == command) {
                item.enabled = enabled;
                return;
            }
}

void EnableCommandRange(u16 first, u16 last, u8 enabled) {
    // The u32 counter lets the loop end when last is 65535, where a u16 would wrap to 0.
    for (u32 command = first; command <= last; ++command) EnableCommand(static_cast<u16>(command), enabled);
}
