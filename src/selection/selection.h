// The selection: a rectangle of the picture marked with the selection tool, its
// pixels lifted to float above the picture, dragged and put down again, with the
// animated striped frame (the marquee) that shows where it is.
//
// The floating pixels live in the canvas window, not in the canvas: while a
// selection floats, the editor's scratch port holds at window coordinates the view
// beneath it, and a put-down selection reaches the canvas at the next commit like
// any stroke. Every operation here draws into the canvas window clipped to the
// view and leaves the current port, clip, pattern and pattern mode as they were.
// What the editor calls of it is declared in src/editor/selection_hooks.h.
#pragma once

#include "src/editor/editor.h"
#include "src/editor/selection_hooks.h"
#include "src/image/bitmap.h"
#include "src/platform/types.h"

enum SelectionStateCode : u16 {
    kSelectionNone = 0,
    kSelectionFloating = 1,
    kSelectionMarked = 2,
    kSelectionDropped = 3,
};

struct SelectionState {
    u16 state = kSelectionNone;
    Rect rect{};                  // window coordinates, as the editor's viewRect
    Bitmap* bitmap = nullptr;     // the selected pixels; owned here
    Bitmap* clipboard = nullptr;  // replaced by every Cut and Copy; owned here
    u8 copied = 0;                // a Cut or Copy has enabled Paste for good
    i16 phase = 0;                // of the marquee: 0, 6, 4, 2, 0, ...
    u32 lastStep = 0;             // tick of the last marquee step; 0 until one is drawn
};
extern SelectionState selection;

// Whether a selection is marked or floating: the states that show a marquee and
// enable the commands that need a selection.
inline bool SelectionActive(u16 state = selection.state) {
    return state == kSelectionFloating || state == kSelectionMarked;
}

// The marquee's pattern rows for `phase`: 8 bytes of a 14-byte table of diagonal
// stripes.
const u8* MarqueePattern(i16 phase);

// Enables or disables the commands that need a selection (Cut, Copy, Copy to File,
// Invert, Rotate) when the state crosses between none/dropped and marked/floating,
// then stores it. Paste is never touched here.
void SetSelectionState(u16 state);
// The selection bitmap while a selection is marked or floating, else null: what
// Copy to File writes.
Bitmap* SelectionBitmap();

// The width of the border band inside the selection's edge: 6 pixels, 2 in the
// magnified mode, where the view is the actual-size work area.
i16 SelectionBorderWidth();
// 1 when (x, y) lies outside the selection rectangle inset by the border band.
u8 OnSelectionBorder(i16 x, i16 y);

// The marquee over the outermost ring of `rect`.
void DrawMarquee();
// The bitmap at `rect`; with inset 1 its outermost ring stays under the marquee.
void DrawSelectionBitmap(u8 inset);

// Copies the view into the scratch port; with clear, `rect` turns white there.
void SnapshotView(u8 clear);
// Replaces the bitmap by the pixels under `rect`: what the view shows inside it
// and the canvas outside it (white beyond the canvas). A zero-size rectangle
// leaves no bitmap, with 9012.
void CaptureSelection(u16* error);
// Lifts a marked selection: the view beneath goes into the scratch port (white
// under the selection, or the picture as it is for a copy) and it floats.
void LiftSelection(u8 copy, u16* error);

// Flags and the two strips between the far edges of the old rectangle
// (p1, p2) and the new one (p1, p3): bit 0 the rectangle got narrower, bit 1
// shorter; 1 alone when either axis changed side (a and b are then the old and the
// new rectangle whole).
u16 RectDifference(const Point16* p1, const Point16* p2, const Point16* p3, Rect* a, Rect* b);

void TrackMarquee(i16 x, i16 y, u16* error);
void MoveSelectionBy(i16 deltaX, i16 deltaY);
void DragSelection(i16 x, i16 y, u16* error);
