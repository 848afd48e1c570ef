#include "src/menu/menu_bar.h"
#include "src/platform/events.h"
#include "src/platform/text.h"

u8 MenuIsDown() { return menu.dropDownOpen; }

void StartMenuInteraction() {
    if (menu.dropDownOpen) return;
    // A second start before the menus closed keeps the caret the program showed.
    if (!menu.caretSaved) menu.savedCaretState = IsCaretVisible();
    menu.caretSaved = 1;
    ShowCaret(0);
}

// Only the caret an interaction hid comes back: every other close (a shortcut,
// a pen-down elsewhere) leaves the caret as the program has it now, which may
// have hidden it since.
void CloseMenus() {
    CloseDropDown();
    if (!menu.caretSaved) return;
    menu.caretSaved = 0;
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
