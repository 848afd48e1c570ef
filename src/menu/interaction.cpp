#include "host/dos/bytes.h"
#include "src/menu/menu_bar.h"
#include "src/platform/events.h"
#include "src/platform/text.h"

namespace {

constexpr u16 kMenuCommandEvent = 7;

}  // namespace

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
    dos::Poke16(event, 0, kMenuCommandEvent);
    dos::Poke16(event, 17, static_cast<u16>(index));
    dos::Poke16(event, 19, static_cast<u16>(item));
    const MenuItem& chosen =
        menu.bar.menus[static_cast<std::size_t>(index)].items[static_cast<std::size_t>(item)];
    dos::Poke16(event, 21, chosen.command);
    u16 error = 0;
    PostEvent(event, &error);
}
