#include "src/menu/menu_bar.h"
#include "src/platform/events.h"
#include "src/platform/text.h"

void StartMenuInteraction() {
    if (menu.dropDownOpen) return;
    menu.savedCaretState = IsCaretVisible();
    ShowCaret(0);
}

void CloseMenus() {
    CloseDropDown();
    ShowCaret(menu.savedCaretState);
}

void PostMenuCommand(i16 index, i16 item) {
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kMenuCommandEvent);
    const MenuItem& chosen = menu.bar.menus[static_cast<std::size_t>(index)].items[static_cast<std::size_t>(item)];
    SetMenuChoice(event, static_cast<u16>(index), static_cast<u16>(item), chosen.command);
    u16 error = 0;
    PostEvent(event, &error);
}
