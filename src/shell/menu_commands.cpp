// The commands of the File, Edit and Help menus.
#include "abi/event_record.h"
#include "src/editor/commit.h"
#include "src/image/bitmap.h"
#include "src/menu/menu.h"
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

constexpr u16 kOpen = 5, kSave = 6, kSaveAs = 7, kResize = 8, kPrint = 9, kExit = 10, kUndo = 12, kCut = 15, kCopy = 16,
              kPaste = 17, kCopyToFile = 18, kInvert = 20, kRotate = 21, kSetFont = 22, kHelp = 30;

void PrintCanvas(Bitmap* bitmap, u16* error) {
    const u16 port = BitmapPort(bitmap, error);
    if (*error != 0) return;
    PrintPort(port, error);
    // Releasing the port must not overwrite the job's code: a cancelled or
    // failed job would be reported as printed.
    u16 freed = 0;
    FreeBlock(GetWindowInfo(port), &freed);
    if (*error == 0) *error = freed;
}

}  // namespace

u8 DispatchMenuCommand(const u8* event) {
    u16 error = 0;
    switch (MenuCommandOf(event)) {
        case kOpen: OpenPicture(&error); break;
        case kSave: SavePicture(&error); break;
        case kSaveAs: SavePictureAs(&error); break;
        case kResize:
            if (ConfirmDiscard()) OpenDialog(kCanvasSizeForm, &error);
            break;
        case kPrint: PrintCanvas(CommitAndGetCanvas(), &error); break;
        case kExit: return 1;
        case kUndo: Undo(); break;
        case kCopyToFile: CopySelectionToFile(&error); break;
        case kSetFont: ChooseTextFont(&error); break;
        // Paste, once a Cut or Copy enabled it, stays enabled.
        case kCut:
            CutSelection(&error);
            EnableCommand(kPaste, 1);
            break;
        case kCopy:
            EnableCommand(kPaste, 1);
            CopySelection(&error);
            break;
        case kPaste: PasteClipboard(&error); break;
        case kInvert: InvertSelection(); break;
        case kRotate: RotateSelection(); break;
        case kHelp: OpenDialog(kHelpForm, &error); break;
        default: break;
    }
    ReportError(static_cast<i16>(error), "Handling menu events");
    return 0;
}
