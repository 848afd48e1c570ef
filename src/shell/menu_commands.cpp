// The commands of the File, Edit and Help menus.
#include "abi/commands.h"
#include "abi/event_record.h"
#include "host/dos/memory.h"
#include "src/editor/commit.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/print/print.h"
#include "src/resources/resource_ids.h"
#include "src/selection/clipboard.h"
#include "src/selection/transform.h"
#include "src/shell/dialogs.h"
#include "src/shell/file_dialog.h"
#include "src/shell/shell.h"

namespace {

// Prints through a port made over the bitmap for this one job; when the port cannot be made,
// nothing is printed and that code stands.
void PrintCanvas(Bitmap* bitmap, u16* error) {
    const u16 port = BitmapPort(bitmap, error);
    if (*error != 0) return;
    PrintPort(port, error);
    // Releasing the port must not overwrite the job's code: a cancelled or
    // failed job would be reported as printed.
    u16 freed = 0;
    FreeBlock(GetWindowInfo(port), &freed);
    // A failed release counts only after a successful job: job 0 with freed 8 reports 8, while job
    // 5 with freed 8 stays 5.
    if (*error == 0) *error = freed;
}

}  // namespace

u8 DispatchMenuCommand(const u8* event) {
    u16 error = 0;
    switch (MenuCommandOf(event)) {
        case kOpenCommand: OpenPicture(&error); break;
        case kSaveCommand: SavePicture(&error); break;
        case kSaveAsCommand: SavePictureAs(&error); break;
        case kResizeCommand:
            if (ConfirmDiscard()) OpenDialog(kCanvasSizeForm, &error);
            break;
        case kPrintCommand: PrintCanvas(CommitAndGetCanvas(), &error); break;
        case kExitCommand: return 1;
        case kUndoCommand: Undo(); break;
        case kCopyToFileCommand: CopySelectionToFile(&error); break;
        case kSetFontCommand: ChooseTextFont(&error); break;
        // Paste, once a Cut or Copy enabled it, stays enabled.
        case kCutCommand:
            CutSelection(&error);
            EnablePaste();
            break;
        case kCopyCommand:
            EnablePaste();
            CopySelection(&error);
            break;
        case kPasteCommand: PasteClipboard(&error); break;
        case kPasteFromCommand: PasteFromFile(&error); break;
        case kInvertCommand: InvertSelection(); break;
        case kRotateCommand: RotateSelection(); break;
        case kHelpCommand: OpenDialog(kHelpForm, &error); break;
        default: break;
    }
    // Each command gives up at the step that failed and leaves the picture, the
    // selection and the screen whole: out of far memory, too, the program goes on.
    if (error == dos::kErrNoMemory)
        ReportErrorAndGoOn(static_cast<i16>(error), "Handling menu events");
    else
        ReportError(static_cast<i16>(error), "Handling menu events");
    return 0;
}
