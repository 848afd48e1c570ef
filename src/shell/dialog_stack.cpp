#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/windows.h"
#include "src/shell/dialogs.h"

DialogStack dialogs;

namespace {

// Hides the innermost dialog and puts back the screen it covered.
DialogEntry TakeOffScreen() {
    const DialogEntry entry = dialogs.entries[--dialogs.dialogDepth];
    HideWindow(entry.window);
    Rect r;
    GetWindowRect(entry.window, &r);
    SetPort(GetScreenPort());
    u16 error = 0;
    RestoreScreenBits(entry.saved, r.x, r.y, &error);
    return entry;
}

}  // namespace

void OpenDialog(u16 formId, u16* error) {
    const u16 window = OpenForm(formId, error);
    if (*error != 0) return;
    SelectWindow(window);
    dialogs.pendingDialog = window;
}

void CloseDialog(u16* error) {
    *error = 0;
    const u16 window = GetEventWindow();
    int at = dialogs.dialogDepth - 1;
    while (at >= 0 && dialogs.entries[at].window != window) --at;
    if (at < 0) {
        *error = kErrDialogStack;
        return;
    }
    // A dialog further back can be reached where the ones in front leave it
    // uncovered; the screen it saved lies beneath theirs.
    while (dialogs.dialogDepth > at + 1) TakeOffScreen();
    const DialogEntry entry = TakeOffScreen();
    SetPort(entry.previous);
    SelectWindow(entry.previous);
}

u8 DialogEvent(const u8* event, u16* error) {
    *error = 0;
    if (EventTypeOf(event) != kWindowActivated || ActivatedWindowOf(event) != dialogs.pendingDialog ||
        dialogs.pendingDialog == 0)
        return 0;
    const u16 window = dialogs.pendingDialog;
    // The dialog will cover part of the view, and a window's covered pixels are not
    // the window's: the canvas takes the last action now, while it is all there.
    if (editor.pending) CommitView();
    if (dialogs.dialogDepth < kDialogStackSize) {
        DialogEntry& entry = dialogs.entries[dialogs.dialogDepth];
        Rect r;
        GetWindowRect(window, &r);
        entry.window = window;
        entry.previous = PreviousWindowOf(event);
        SetPort(GetScreenPort());
        entry.saved = SaveScreenBits(&r, error);
        if (*error == 0) {
            HideWindow(window);
            ShowWindow(window, 1, 1);
            ++dialogs.dialogDepth;
        }
        SetPort(window);
    } else {
        *error = kErrDialogStack;
    }
    dialogs.pendingDialog = 0;
    return 0;
}
