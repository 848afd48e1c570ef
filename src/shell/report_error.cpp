#include <cstdio>
#include <cstring>

#include "host/dos/memory.h"
#include "host/dos/process.h"
#include "src/platform/windows.h"
#include "src/shell/recovery.h"
#include "src/shell/shell.h"

namespace {

// "Error %d: %.60s": fits the 80-byte buffer.
void FormatReport(i16 code, const char* label, char* text) {
    std::snprintf(text, kNameBufferSize, "Error %d: %.60s", code, label);
}

// The box with CONTINUE and EXIT. EXIT ends the program, so with unsaved changes
// it asks first, as Exit does; CANCEL there comes back to this report.
void ShowReport(u16 status, const char* text) {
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

}  // namespace

void ReportError(i16 code, const char* label) {
    if (code == 0) return;
    char text[kNameBufferSize];
    FormatReport(code, label, text);
    // The error code is a 16-bit status word; the fatal ones are compared as such.
    const u16 status = static_cast<u16>(code);
    if (status == 9000 || status == 9001 || status == dos::kErrNoMemory) {
        dos::WriteStdout(text);
        dos::WriteStdout("\n");
        // Out of far memory, the program still runs well enough to keep the
        // picture: the changes go into the recovery copy, and the report says where.
        if (status == dos::kErrNoMemory) KeepRecoveryCopyAtEnd();
        dos::Exit(status);
    }
    ShowReport(status, text);
}

void ReportErrorAndGoOn(i16 code, const char* label) {
    if (code == 0) return;
    char text[kNameBufferSize];
    FormatReport(code, label, text);
    ShowReport(static_cast<u16>(code), text);
}
