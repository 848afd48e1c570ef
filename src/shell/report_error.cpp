#include <cstdio>
#include <cstring>

#include "host/dos/process.h"
#include "src/platform/windows.h"
#include "src/shell/recovery.h"
#include "src/shell/shell.h"

void ReportError(i16 code, const char* label) {
    if (code == 0) return;
    char text[kNameBufferSize];
    std::snprintf(text, sizeof text, "Error %d: %.60s", code, label);
    // The error code is a 16-bit status word; the fatal ones are compared as such.
    const u16 status = static_cast<u16>(code);
    if (status == 9000 || status == 9001 || status == 8) {
        dos::WriteStdout(text);
        dos::WriteStdout("\n");
        dos::Exit(status);
    }
    // EXIT ends the program, so with unsaved changes it asks first, as Exit does;
    // CANCEL there comes back to this report.
    for (;;) {
        u16 error = 0;
        const u16 button =
            MessageBox(nullptr, text, static_cast<i16>(std::strlen(text)), "CONTINUE", 8, "EXIT", 4, nullptr, &error);
        if (button != 2) return;
        if (ConfirmDiscard()) break;
    }
    DropRecoveryCopyOfPicture(0);
    Terminate();
    dos::Exit(status);
}
