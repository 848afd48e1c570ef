#include "src/editor/commit.h"

#include <cstring>

#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/editor/selection_hooks.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"

namespace {

// Typed characters that are committed are the picture's: the canvas no longer
// holds what lay under them, so a backspace must not try to take them back.
void EndBackspaceReach() { editor.textCount = 0; }

// The view into the canvas region it shows of `b`; the marquee is the window's,
// never the picture's.
void CopyViewInto(Bitmap* b) {
    HideMarquee();
    CopyPortToBitmap(editor.window, b, &editor.viewRect, editor.canvasRect.x, editor.canvasRect.y);
    ShowSelection();
}

}  // namespace

void CommitView() {
    ForgetUndo();
    EndBackspaceReach();
    CopyViewInto(editor.canvas);
    editor.modified = 1;
    editor.pending = 0;
}

void CommitRect(const Rect* rect, u16 port) {
    ForgetUndo();
    EndBackspaceReach();
    CopyPortToBitmap(port, editor.canvas, rect, static_cast<i16>(editor.canvasRect.x + rect->x - editor.viewRect.x),
                     static_cast<i16>(editor.canvasRect.y + rect->y - editor.viewRect.y));
    editor.modified = 1;
    editor.pending = 0;
}

void RefreshView() {
    HideMarquee();
    CopyBitmapToPort(editor.canvas, editor.window, &editor.canvasRect, editor.viewRect.x, editor.viewRect.y);
    ShowSelection();
}

void RefreshRect(const Rect* rect, u16 port) {
    Rect source = *rect;
    WindowToCanvas(&source.x, &source.y);
    CopyBitmapToPort(editor.canvas, port, &source, rect->x, rect->y);
}

void CommitKeepingUndo() {
    if (!editor.pending) return;
    u16 error = 0;
    Bitmap* copy =
        BitmapCreate(static_cast<u16>(editor.canvasRect.width), static_cast<u16>(editor.canvasRect.height), 0, &error);
    // Without room for the copy the action is committed all the same; Undo then
    // has nothing to take back, as after any commit.
    if (error == 0) CopyBitmapToBitmap(editor.canvas, copy, &editor.canvasRect, 0, 0);
    CommitView();
    if (error == 0) {
        editor.undoCopy = copy;
        editor.undoOrigin = {editor.canvasRect.x, editor.canvasRect.y};
    }
}

void ForgetUndo() {
    if (editor.undoCopy == nullptr) return;
    u16 ignored = 0;
    FreeBlock(editor.undoCopy, &ignored);
    editor.undoCopy = nullptr;
}

void Undo() {
    ForgetFloatingSelection();
    if (editor.undoCopy != nullptr && !editor.pending) {
        const Rect whole{0, 0, static_cast<i16>(BitmapWidth(editor.undoCopy)),
                         static_cast<i16>(BitmapHeight(editor.undoCopy))};
        CopyBitmapToBitmap(editor.undoCopy, editor.canvas, &whole, editor.undoOrigin.x, editor.undoOrigin.y);
        ForgetUndo();
    }
    RefreshView();
    if (editor.fatBits) RenderFatBits();
}

u8* CommitAndGetCanvas() {
    if (editor.pending) CommitView();
    ForgetUndo();
    return editor.canvas;
}

namespace {

// The canvas's own pixels while BeginPictureAsSaved lends it with the view in:
// host memory, so that a copy of the picture never waits for far memory.
u8 lentPixels[kMaxBitmapData];
bool lent = false;

}  // namespace

const Bitmap* BeginPictureAsSaved() {
    lent = editor.pending != 0;
    if (lent) {
        std::memcpy(lentPixels, BitmapData(editor.canvas), BitmapDataSize(editor.canvas));
        CopyViewInto(editor.canvas);
    }
    return editor.canvas;
}

void EndPictureAsSaved() {
    if (lent) std::memcpy(BitmapData(editor.canvas), lentPixels, BitmapDataSize(editor.canvas));
    lent = false;
}

bool IsModified() { return editor.modified || editor.pending; }

void ClearModified() { editor.modified = 0; }

void MarkModified() { editor.modified = 1; }
