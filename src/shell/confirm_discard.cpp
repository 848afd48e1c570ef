#include "src/editor/commit.h"
#include "src/platform/windows.h"
#include "src/shell/shell.h"

u16 ConfirmDiscard() {
    if (!IsModified()) return 1;
    u16 error = 0;
    const u16 button = MessageBox(nullptr, "Warning: Changes will be lost.", 30, "CANCEL", 6, "OK", 2, nullptr, &error);
    // Only OK discards: a box that could not be shown or answered keeps the work.
    return error == 0 && button == 2 ? 1 : 0;
}
