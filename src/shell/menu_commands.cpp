#include "host/dos/bytes.h"
#include "src/shell/shell.h"

namespace {
constexpr u16 kExit = 10;
}

u8 DispatchMenuCommand(const u8* event) {
    const u16 command = dos::Peek16(event, 21);
    if (command == kExit) return 1;
    i16 error = 0;
    ReportError(error, "Handling menu events");
    return 0;
}
