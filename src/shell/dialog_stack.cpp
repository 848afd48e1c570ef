#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/windows.h"
#include "src/shell/dialogs.h"
#include "src/shell/shell.h"

DialogStack dialogs;

namespace {

// Shows the entry's dialog in front, over the screen as it is now, which it
// saves; false with the error when the screen cannot be saved.
bool PutOnScreen(DialogEntry& entry, u16* error) {
    Rect r;
    GetWindowRect(entry.window, &r);
    SetPort(GetScreenPort());
    entry.saved = SaveScreenBits(&r, error);
    if (*error != 0) return false;
    HideWindow(entry.window);
    ShowWindow(entry.window, 1, 1);
    dialogs.entries[dialogs.dialogDepth++] = entry;
    return true;
}

// Hides the innermost dialog and puts back the screen it covered. The canvas
// window beneath may have changed meanwhile (a scroll, a new canvas, an Undo):
// what the saved screen shows of it is painted again as it is now.
DialogEntry TakeOffScreen() {
    const DialogEntry entry = dialogs.entries[--dialogs.dialogDepth];
    HideWindow(entry.window);
    Rect r;
    GetWindowRect(entry.window, &r);
    SetPort(GetScreenPort());
    u16 error = 0;
    RestoreScreenBits(entry.saved, r.x, r.y, &error);
    RepaintUnder(&r);
    return entry;
}

// Brings the dialog at stack index `at` to the front: it and the ones in front of
// it come off the screen, and go back on in their order with it last, so that
// each still saves exactly what it covers.
void BringToFront(int at) {
    DialogEntry taken[kDialogStackSize];
    int count = 0;
    while (dialogs.dialogDepth > at) taken[count++] = TakeOffScreen();
    // taken[count - 1] is the one brought forward; the others go back innermost last.
    u16 previous = taken[count - 1].previous;
    for (int i = count - 2; i >= -1; --i) {
        DialogEntry entry = taken[i >= 0 ? i : count - 1];
        entry.previous = previous;
        u16 error = 0;
        if (PutOnScreen(entry, &error)) previous = entry.window;
    }
    SetPort(previous);
}

}  // namespace

void OpenDialog(u16 formId, u16* error) {
    // A dialog already up is brought forward, not opened a second time.
    if (dialogs.pendingDialog != 0 && GetFormId(dialogs.pendingDialog) == formId) return;
    for (int at = 0; at < dialogs.dialogDepth; ++at) {
        if (GetFormId(dialogs.entries[at].window) != formId) continue;
        if (at + 1 < dialogs.dialogDepth) BringToFront(at);
        return;
    }
    // A dialog closed before is only hidden: its window is shown again, so that
    // opening a dialog a thousand times costs what the first opening did.
    u16 window = FindFormWindow(formId);
    if (window == 0) window = OpenForm(formId, error);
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
    // the window's: the canvas takes the last action now, while it is all there,
    // in a way that Undo can still take back.
    CommitKeepingUndo();
    if (dialogs.dialogDepth < kDialogStackSize) {
        DialogEntry entry{window, 0, PreviousWindowOf(event)};
        if (PutOnScreen(entry, error)) {
            SetPort(window);
        } else {
            // Without far memory for the screen under it the dialog does not come
            // up, and keys must not go to a window nobody sees: the window before
            // takes them again. Nothing else changed, so the program goes on.
            HideWindow(window);
            SetPort(entry.previous);
            SelectWindow(entry.previous);
            ReportErrorAndGoOn(static_cast<i16>(*error), "Handling menu events");
            *error = 0;
        }
    } else {
        *error = kErrDialogStack;
    }
    dialogs.pendingDialog = 0;
    return 0;
}
