/*
 * Turns OK, Enter or Esc into one CloseDialog call, which finds the dialog by the current event's
 * window, not through the event argument.
 */
#include "abi/event_record.h"
#include "src/resources/resource_ids.h"
#include "src/shell/dialogs.h"

u8 HelpWindowEvent(const u8* event, u16* error) {
    const u16 key = CharacterKeyOf(event);
    const bool ok = EventTypeOf(event) == kControlActivated && EventControl(event) == kOkButton;
    if (!ok && key != kKeyEnter && key != kKeyEsc) return 0;
    CloseDialog(error);
    return 1;
}
