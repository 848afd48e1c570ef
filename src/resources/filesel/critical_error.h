// The dialog's critical-error handler: while it is installed in vector 24h, a disk
// error fails the DOS call with error 2 instead of asking the user, so a drive
// without its diskette reads as one that is not ready.
#pragma once

#include "host/dos/machine.h"
#include "src/platform/types.h"

struct CriticalErrorHandler {
    dos::FarAddress previous;
    void* stub = nullptr;  // far memory naming the handler's callback
    u16 callback = 0;
};

void InstallCriticalErrorHandler(CriticalErrorHandler* handler);
// Puts the previous vector back and lets go of the handler's code, which goes
// with the module.
void RemoveCriticalErrorHandler(CriticalErrorHandler* handler);
