// The Canvas Size dialog: two number fields with the canvas's width and height.
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/image/bitmap.h"
#include "src/platform/events.h"
#include "src/platform/fields.h"
#include "src/platform/windows.h"
#include "src/resources/resource_ids.h"
#include "src/shell/dialogs.h"

namespace {

u8* FindField(u16 window, u16 id) { return GetFieldRecord(window, GetFieldHandle(window, id)); }

void SetFieldNumber(u16 window, u16 id, i16 value, u16* error) {
    SetFieldValue(FindField(window, id), 0, value, error);
}

i16 GetFieldNumber(u16 window, u16 id, u16* error) { return GetFieldValue(FindField(window, id), error); }

void Resize(u16 window, u16* error) {
    Bitmap* resized = nullptr;
    const i16 width = GetFieldNumber(window, kWidthField, error);
    i16 height = 0;
    if (*error == 0) height = GetFieldNumber(window, kHeightField, error);
    if (*error == 0) resized = BitmapCreate(static_cast<u16>(width), static_cast<u16>(height), 0, error);
    if (*error != 0) {
        // The box's own status replaces the code: the dialog stays up and the loop goes on.
        MessageBox(nullptr, "Error: Invalid Canvas size.", 27, "OK", 2, "", 0, nullptr, error);
        return;
    }
    // The canvas is taken only once the dialog no longer covers the view.
    CloseDialog(error);
    if (Bitmap* old = CommitAndGetCanvas()) {
        const Rect r{0, 0, static_cast<i16>(BitmapWidth(old)), static_cast<i16>(BitmapHeight(old))};
        CopyBitmapToBitmap(old, resized, &r, 0, 0);
    }
    InstallCanvas(resized, 0, 0, error);
    // A new canvas counts as saved, but this one has a size no file has.
    MarkModified();
}

// The button the event presses: by the pen, or Enter for Ok and Esc for Cancel.
u16 PressedButton(const u8* event) {
    if (EventTypeOf(event) == kControlActivated) return EventControl(event);
    const u16 key = CharacterKeyOf(event);
    return key == kKeyEnter ? kOkButton : key == kKeyEsc ? kSizeCancelButton : 0;
}

}  // namespace

u8 CanvasSizeEvent(const u8* event, u16* error) {
    const u16 window = GetEventWindow();
    if (EventTypeOf(event) == kWindowActivated) {
        // Only on the way to the screen: when the dialog becomes active again after
        // one in front of it closed, it keeps what was typed.
        if (ActivatedWindowOf(event) != dialogs.pendingDialog) return 0;
        // The size only: the canvas takes the last action when the dialog goes up,
        // in a way Undo can still take back.
        const Bitmap* canvas = editor.canvas;
        SetFieldNumber(window, kWidthField, static_cast<i16>(BitmapWidth(canvas)), error);
        SetFieldNumber(window, kHeightField, static_cast<i16>(BitmapHeight(canvas)), error);
        // What is typed first replaces the width.
        u8* width = FindField(window, kWidthField);
        ActivateField(width);
        SetFieldSelection(width, 0, -1);
        return 0;  // DialogEvent then draws the dialog with these values
    }
    switch (PressedButton(event)) {
        case kOkButton: Resize(window, error); return 1;
        case kSizeCancelButton: CloseDialog(error); return 1;
        default: return 0;
    }
}
