#include "src/platform/event_record.h"
#include "src/shell/dialogs.h"

namespace {

constexpr u16 kOkButton = 0x8033;

}  // namespace

u8 HelpWindowEvent(const u8* event, u16* error) {
    if (EventTypeOf(event) != kControlActivated || EventControl(event) != kOkButton) return 0;
    CloseDialog(error);
    return 1;
}
