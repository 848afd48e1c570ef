// The marquee, and showing and hiding the selection under it.
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"
#include "src/selection/selection.h"
#include "src/selection/view_drawing.h"

namespace {

// Each byte is the one before it rotated left by one bit: diagonal stripes, five
// black and three white pixels per row.
constexpr u8 kMarqueePattern[14] = {0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C, 0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E};
constexpr u32 kMarqueeStepTicks = 150;

// Without a bitmap this draws nothing, so callers need no check of their own.
void CopySelectionBitmap(Rect region, i16 x, i16 y) {
    if (selection.bitmap != nullptr) CopyBitmapToPort(selection.bitmap, editor.window, &region, x, y);
}

}  // namespace

// Masking keeps the offset at 0, 2, 4 or 6; from 6 the eight rows end at index 13, the table's
// last byte.
const u8* MarqueePattern(i16 phase) { return kMarqueePattern + (phase & 6); }

void DrawMarquee() {
    const Rect& r = selection.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const ViewDrawing saved = BeginViewDrawing();
    u8 pattern[8];
    GetPattern(pattern);
    const u16 mode = GetPatternMode();
    SetPatternMode(0);
    SetPattern(MarqueePattern(selection.phase));
    // The ring takes the outermost pixels of the selection itself, so a width of 2 leaves no
    // inside.
    Rect inner = r;
    InsetRect(&inner, 1);
    // A rectangle too thin to have an inside is all ring.
    if (inner.width <= 0 || inner.height <= 0)
        FillRect(&r, 0);
    else
        FillFrame(1, &inner, 0);
    SetPattern(pattern);
    SetPatternMode(mode);
    EndViewDrawing(saved);
    // Zero means the clock has not started; later redraws leave it alone, so they cannot delay the
    // next step.
    if (selection.lastStep == 0) selection.lastStep = GetTickCount();
}

u8 AnimateMarquee() {
    if (!SelectionActive()) return 0;
    if (static_cast<u32>(GetTickCount() - selection.lastStep) <= kMarqueeStepTicks) return 0;
    selection.lastStep = GetTickCount();
    // Adding 6 under the mask steps back by 2: 0, 6, 4, 2, 0.
    selection.phase = static_cast<i16>((selection.phase + 6) & 6);
    DrawMarquee();
    return 1;
}

// With inset 1 the source region and the target both move in by one pixel, so the bitmap stays in
// register and spares the ring just drawn; with 0 it covers the ring.
void DrawSelectionBitmap(u8 inset) {
    const ViewDrawing saved = BeginViewDrawing();
    Rect region{0, 0, selection.rect.width, selection.rect.height};
    if (inset) {
        InsetRect(&region, 1);
        DrawMarquee();
    }
    CopySelectionBitmap(region, static_cast<i16>(selection.rect.x + inset), static_cast<i16>(selection.rect.y + inset));
    EndViewDrawing(saved);
}

// A floating selection's pixels are restored from its bitmap, a marked one's by refreshing the
// window there.
void HideMarquee() {
    if (selection.state == kSelectionFloating) {
        DrawSelectionBitmap(0);
    } else if (selection.state == kSelectionMarked) {
        const ViewDrawing saved = BeginViewDrawing();
        RefreshRect(&selection.rect, editor.window);
        EndViewDrawing(saved);
    }
}

void ShowSelection() {
    if (!SelectionActive()) return;
    const ViewDrawing saved = BeginViewDrawing();
    // The bitmap goes first, since its full area would paint over the marquee.
    CopySelectionBitmap({0, 0, selection.rect.width, selection.rect.height}, selection.rect.x, selection.rect.y);
    DrawMarquee();
    EndViewDrawing(saved);
}
