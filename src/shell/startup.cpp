// Start-up, the main loop and shutdown.
#include <cstdio>

#include "host/dos/bytes.h"
#include "host/dos/process.h"
#include "src/platform/events.h"
#include "src/platform/resources.h"
#include "src/platform/start.h"
#include "src/shell/shell.h"

ShellState shell;

namespace {

constexpr u16 kMenuCommandEvent = 7;

// One pass of the loop: the event goes to the first taker. Returns the quit request.
u8 RouteEvent(u8* event, u16* error) {
    u8 quit = 0;
    const u8 handled = 0;
    if (!handled && dos::Peek16(event, 0) == kMenuCommandEvent) quit = DispatchMenuCommand(event);
    if (!handled) DefaultEvent(event, error);
    return quit;
}

}  // namespace

int VelumarkMain(int argc, char** argv) {
    u16 error = Initialise();
    if (error != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "Error %d Initializing Stylink", error);
        dos::WriteStdout(text);
        dos::Exit(1);
    }

    ClearScreen();
    SetStartupMode(0);
    OpenResourceFile(argc > 0 ? argv[0] : "", &error);
    ReportError(static_cast<i16>(error), "Opening Resources");

    u8 quit = 0;
    u8 event[kEventRecordSize];
    while (error == 0 && quit == 0) {
        GetEvent(event, &error);
        quit = RouteEvent(event, &error);
        if (quit != 0) quit = ConfirmDiscard() ? 1 : 0;
    }

    ReportError(static_cast<i16>(error), "In Main Loop");
    Terminate();
    return error != 0 ? 1 : 0;
}
