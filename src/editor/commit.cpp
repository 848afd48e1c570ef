#include "src/editor/commit.h"

#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/image/bitmap.h"
#include "src/selection/selection.h"

// The marquee is the window's, never the picture's.
void CommitView() {
    HideMarquee();
    CopyPortToBitmap(editor.window, editor.canvas, &editor.viewRect, editor.canvasRect.x, editor.canvasRect.y);
    ShowSelection();
    editor.modified = 1;
    editor.pending = 0;
}

void CommitRect(const Rect* rect, u16 port) {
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

void Undo() {
    ForgetFloatingSelection();
    RefreshView();
    if (editor.fatBits) RenderFatBits();
}

u8* CommitAndGetCanvas() {
    if (editor.pending) CommitView();
    return editor.canvas;
}

bool IsModified() { return editor.modified || editor.pending; }

void ClearModified() { editor.modified = 0; }

void MarkModified() { editor.modified = 1; }
