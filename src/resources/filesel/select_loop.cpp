// The dialog's modal event loop.
#include "abi/commands.h"
#include "abi/keys.h"
#include "src/platform/events.h"
#include "src/platform/windows.h"
#include "src/resources/filesel/filesel.h"

namespace {

// A key event to act on: its character code, or 0 for a non-character key and
// for one the platform marks as not to be acted on.
u16 CharacterOf(const u8* e) { return EventStateOf(e) == 0 && EventNonCharacter(e) == 0 ? EventKey(e) : 0; }

}  // namespace

u8 RunSelectLoop() {
    u8 ok = 0, cancel = 0;
    u8 event[kEventRecordSize];
    while (!ok && !cancel) {
        u16 error = 0;
        GetEvent(event, &error);
        if (error != 0) {
            cancel = 1;
            break;
        }
        bool pass = true;
        switch (EventTypeOf(event)) {
            // Closing the window while the dialog is up: the dialog goes as Cancel
            // would, and the Exit comes back once it has gone (LeaveDialog).
            case kMenuCommandEvent:
                if (MenuCommandOf(event) == kExitCommand) {
                    filesel.closeAsked = 1;
                    cancel = 1;
                    pass = false;
                }
                break;
            case kKeyEvent:
                if (CharacterOf(event) == kKeyEnter) {
                    ok = TakeTypedName();
                    pass = false;
                } else if (CharacterOf(event) == kKeyEsc) {
                    cancel = 1;
                }
                break;
            case kControlActivated:
                switch (EventControl(event)) {
                    case kSelectOkButton: ok = TakeTypedName(); break;
                    case kSelectCancelButton: cancel = 1; break;
                    case kApplyButton: ApplyFilter(); break;
                    default: break;
                }
                break;
            case kListChosen:
                if (ListItemChosen(event) == 0) break;
                if (EventControl(event) == kFileList) {
                    pass = PickFileEntry(1) != 0;
                    if (pass) ok = TakeTypedName();
                } else if (EventControl(event) == kDriveList) {
                    ChangeToSelectedDrive();
                }
                break;
            case kListSelectionChanged:
                // Moving through the drive list must not undo a name typed.
                if (EventControl(event) == kFileList) PickFileEntry(0);
                break;
            default: break;
        }
        if (pass) DefaultEvent(event, &error);
    }

    return ok;
}

void LeaveDialog(u16 previous) {
    // A command chosen from the menu bar comes from no window: then the window
    // that hiding the dialog made active keeps the keys, rather than none.
    if (previous != 0) SelectWindow(previous);
    // Nothing the dialog left queued (the lift of the pen that chose, the
    // activation) may reach the window: everything up to a null event posted
    // behind it is dropped. Fetching never waits while something is queued, so
    // this takes in no new input.
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kNullEvent);
    u16 error = 0;
    PostEvent(event, &error);
    while (error == 0) {
        GetEvent(event, &error);
        if (EventTypeOf(event) == kNullEvent) break;
    }
    // The window's close the dialog took as Cancel still asks what Exit asks.
    if (filesel.closeAsked) {
        SetEventType(event, kMenuCommandEvent);
        SetMenuChoice(event, 0, 0, kExitCommand);
        PostEvent(event, &error);
    }
}
