#include "host/dos/bytes.h"
#include "src/shell/dialogs.h"

namespace {

constexpr u16 kControlActivated = 9;
constexpr u16 kOkButton = 0x8033;

}  // namespace

u8 HelpWindowEvent(const u8* event, u16* error) {
    if (dos::Peek16(event, 0) != kControlActivated || dos::Peek16(event, 17) != kOkButton) return 0;
    CloseDialog(error);
    return 1;
}
