#include "src/selection/clipboard.h"

#include <cstdio>
#include <vector>

#include "abi/commands.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/image/netpbm.h"
#include "src/image/picture_file.h"
#include "src/image/png.h"
#include "src/menu/menu.h"
#include "src/platform/clipboard.h"
#include "src/platform/ports.h"
#include "src/resources/resource_ids.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

void StoreCopy(Bitmap* source, Bitmap** slot, u16* error) {
    *error = 0;
    if (selection.state == kSelectionMarked) {
        LiftSelection(0, error);
        // The lift frees the bitmap the caller passed and captures a new one, so the old pointer
        // must not be used.
        source = selection.bitmap;
    }
    if (*error == 0 && *slot != nullptr) {
        BitmapFree(*slot, error);
        *slot = nullptr;
    }
    if (*error == 0 && source != nullptr) *slot = BitmapClone(source, error);
}

namespace {

// Other programs are offered what Cut and Copy stored, as files of the two kinds
// the desktop's picture clipboards speak; without a desktop nothing is encoded.
void OfferToDesktop(const Bitmap* b) {
    if (b == nullptr || DesktopClipboard() == kNoDesktopClipboard) return;
    std::vector<std::uint8_t> png, pbm;
    if (!EncodePng(b, &png)) png.clear();
    EncodePbm(b, &pbm);
    OfferClipboardPicture(png.data(), static_cast<u32>(png.size()), pbm.data(), static_cast<u32>(pbm.size()));
}

// The desktop's picture as a new Bitmap, or null: with 0 when the program that
// held it is gone by now, with the reader's error when its file does not read.
Bitmap* DesktopPicture(u16* error) {
    *error = 0;
    std::FILE* file = TakeDesktopPicture();
    if (file == nullptr) return nullptr;
    u8 converted = 0;
    Bitmap* b = ReadPictureStream(file, &converted, error);
    std::fclose(file);
    return b;
}

}  // namespace

void CutSelection(u16* error) {
    *error = 0;
    if (!SelectionActive()) return;
    CommitBeforeEdit();
    const ViewDrawing saved = BeginViewDrawing();
    StoreCopy(selection.bitmap, &selection.clipboard, error);
    if (*error == 0) OfferToDesktop(selection.clipboard);
    // The pixels leave the picture only once the clipboard holds them. A lift
    // that failed left them in the picture, marked; a copy that failed after the
    // lift leaves them floating where they were: nothing is cut.
    if (*error == 0 && selection.state == kSelectionFloating) {
        HideMarquee();
        CopyBits(editor.scratchPort, editor.window, &selection.rect, selection.rect.x, selection.rect.y);
        editor.pending = 1;
        SetSelectionState(kSelectionDropped);
    }
    EndViewDrawing(saved);
    RefreshMagnified();
}

void CopySelection(u16* error) {
    *error = 0;
    if (!SelectionActive()) return;
    StoreCopy(selection.bitmap, &selection.clipboard, error);
    if (*error == 0) OfferToDesktop(selection.clipboard);
    RefreshMagnified();
}

namespace {

// Every paste: what the window shows, a selection floating until now included,
// becomes the picture beneath, and the canvas, so that Undo takes back the paste
// alone; then `fill` puts the pixels into the selection bitmap, which floats at
// the view's top-left with the selection tool chosen.
template <typename Fill>
void FloatAtViewCorner(Fill fill, u16* error) {
    CommitBeforeEdit();
    SetSelectionState(kSelectionFloating);
    SelectTool(kSelectionButton);
    const ViewDrawing saved = BeginViewDrawing();
    SnapshotView(0);
    editor.pending = 1;
    fill();
    if (*error == 0 && selection.bitmap != nullptr) {
        selection.rect = {editor.viewRect.x, editor.viewRect.y, static_cast<i16>(BitmapWidth(selection.bitmap)),
                          static_cast<i16>(BitmapHeight(selection.bitmap))};
        ShowSelection();
    } else {
        // No pixels to float (far memory had no room for them): nothing is pasted.
        SetSelectionState(kSelectionNone);
    }
    EndViewDrawing(saved);
    RefreshMagnified();
}

}  // namespace

void PasteClipboard(u16* error) {
    *error = 0;
    if (DesktopClipboard() == kDesktopPictureOffered) {
        Bitmap* picture = DesktopPicture(error);
        if (picture != nullptr) PasteBitmap(picture, error);
        if (picture != nullptr || *error != 0) return;
    }
    if (selection.state == kSelectionNone || selection.clipboard == nullptr) return;
    FloatAtViewCorner([error] { StoreCopy(selection.clipboard, &selection.bitmap, error); }, error);
}

void PasteBitmap(Bitmap* b, u16* error) {
    *error = 0;
    FloatAtViewCorner(
        [b] {
            u16 freed = 0;
            if (selection.bitmap != nullptr) BitmapFree(selection.bitmap, &freed);
            selection.bitmap = b;
        },
        error);
}

void EnablePaste() {
    selection.copied = 1;
    EnableCommand(kPasteCommand, 1);
}

void FollowDesktopClipboard() {
    if (selection.copied == 0) EnableCommand(kPasteCommand, DesktopClipboard() == kDesktopPictureOffered ? 1 : 0);
}
