// The program's two modeless dialogs, Help (kHelpForm) and Canvas Size
// (kCanvasSizeForm): the dialog stack that puts them on the screen and takes them off
// again, and their event handlers.
#pragma once

#include "abi/event_record.h"
#include "abi/keys.h"
#include "src/platform/types.h"

inline constexpr int kDialogStackSize = 3;
// A fourth dialog was to be put on screen, or a dialog closed that is not on it.
inline constexpr u16 kErrDialogStack = 7000;

struct DialogEntry {
    u16 window = 0;
    u16 saved = 0;     // the screen under the dialog
    u16 previous = 0;  // the window active before it
};

struct DialogStack {
    u16 dialogDepth = 0;
    DialogEntry entries[kDialogStackSize];  // innermost last
    u16 pendingDialog = 0;                  // opened, not yet on the screen
};
extern DialogStack dialogs;

// Opens form `formId` (or shows again the window a closed dialog of that form
// left hidden) and selects it; the dialog is drawn when the platform reports it
// active (DialogEvent). A form that cannot be opened leaves the platform's error.
void OpenDialog(u16 formId, u16* error);
// Takes the dialog of the current event's window off the screen, restoring what
// lay beneath, and makes the window active before it active again. Dialogs in
// front of it go first, so every one restores exactly what it covered.
void CloseDialog(u16* error);
// Puts the pending dialog on the screen when its activation event arrives. Sets
// the error code to 0 on entry; always returns 0 (not handled).
u8 DialogEvent(const u8* event, u16* error);

// The character of a key event that is to be acted on, or 0: Enter presses a
// dialog's default button, Esc its Cancel.
inline u16 CharacterKeyOf(const u8* event) {
    return EventTypeOf(event) == kKeyEvent && EventStateOf(event) == 0 && EventNonCharacter(event) == 0
               ? EventKey(event)
               : 0;
}

// The Help window: its OK, Enter or Esc closes it. Returns 1 when the event was
// consumed.
u8 HelpWindowEvent(const u8* event, u16* error);
// The Canvas Size dialog: shows the canvas's size when it becomes active, the
// width chosen for typing over; Ok or Enter makes a canvas of the size entered
// with the picture at its top-left, Cancel or Esc closes it. Returns 1 when the
// event was consumed.
u8 CanvasSizeEvent(const u8* event, u16* error);
