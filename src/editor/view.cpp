#include "src/editor/view.h"

#include <algorithm>

#include "src/editor/commit.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/editor/selection_hooks.h"
#include "src/image/bitmap.h"
#include "src/platform/controls.h"
#include "src/platform/drawing.h"
#include "src/platform/memory.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/windows.h"
#include "src/resources/resource_ids.h"

namespace {

// A bar takes a 16-pixel strip of the area and is 14 pixels thick.
constexpr i16 kBarStrip = 16;
constexpr i16 kBarThickness = 14;
constexpr i16 kPageStep = 20;

const u8 grayPattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// A bar the canvas fits without is hidden; the others are shown at `place` with
// a range that reaches the canvas's far edge.
void PlaceBar(u16 id, bool fits, const Rect& place, i16 maximum) {
    u8* bar = GetControl(editor.window, id);
    if (fits) {
        SetControlState(bar, kControlHidden);
        return;
    }
    SetControlState(bar, 0);
    SetControlEnabled(bar, 1);
    SetControlRectOf(bar, place);
    SetControlMaximum(bar, maximum);
    SetControlValueOf(bar, 0);
    SetControlPageStep(bar, kPageStep);
    ClearControlReserved(bar);
}

// On each axis the view is as long as the canvas when the canvas fits, else the
// area less a bar's strip when the other axis needs a bar too, else the whole
// area. The bars lie against the view's right and bottom edges, as long as it.
i16 ViewExtent(i16 area, i32 canvas, bool fits, bool otherFits) {
    if (fits) return static_cast<i16>(canvas);
    return otherFits ? area : static_cast<i16>(area - kBarStrip);
}

}  // namespace

void PlaceScrollBars(Rect* r, i16 width, i16 height) {
    i32 w = width, h = height;
    if (editor.fatBits) {
        w *= 8;
        h *= 8;
        r->width = static_cast<i16>(r->width & ~7);
        r->height = static_cast<i16>(r->height & ~7);
    }
    // Compared unsigned: a negative extent never fits.
    bool fitsW = static_cast<u32>(r->width) >= static_cast<u32>(w);
    bool fitsH = static_cast<u32>(r->height) >= static_cast<u32>(h);
    if (fitsW && !fitsH && r->width - w < kBarStrip) fitsW = false;
    if (fitsH && !fitsW && r->height - h < kBarStrip) fitsH = false;

    r->width = ViewExtent(r->width, w, fitsW, fitsH);
    r->height = ViewExtent(r->height, h, fitsH, fitsW);
    const int scale = editor.fatBits ? 8 : 1;
    PlaceBar(kVerticalBar, fitsH, {static_cast<i16>(r->x + r->width + 1), r->y, kBarThickness, r->height},
             static_cast<i16>((h - r->height) / scale));
    PlaceBar(kHorizontalBar, fitsW, {r->x, static_cast<i16>(r->y + r->height + 1), r->width, kBarThickness},
             static_cast<i16>((w - r->width) / scale));
}

// `area` is a copy because InstallCanvas passes `editor.areaRect` itself, which is grown by one
// pixel here so that the clip admits the frame, and shrunk back at the end.
void LayoutView(Rect area, i16 width, i16 height) {
    Rect savedClip;
    GetClipRect(&savedClip);
    InsetRect(&editor.areaRect, -1);
    SetClipRect(&editor.areaRect);
    SetPattern(grayPattern);
    SetPatternMode(0);

    Rect r = area;
    PlaceScrollBars(&r, width, height);
    editor.viewRect = r;

    if (editor.lastAreaCorner.x != 0) {
        // Everything of the framed area right of and below the view turns gray.
        const i16 right = static_cast<i16>(r.x + r.width), bottom = static_cast<i16>(r.y + r.height);
        // The strips reach the corner of the previous layout's area, and the extra 1 takes in the
        // frame's ring: right 300 and last.x 320 fill columns 300 to 320.
        const Point16 last = editor.lastAreaCorner;
        const Rect& grown = editor.areaRect;
        if (right < last.x) {
            Rect strip{right, grown.y, static_cast<i16>(last.x - right + 1), grown.height};
            FillRect(&strip, 0);
        }
        if (bottom < last.y) {
            Rect strip{grown.x, bottom, static_cast<i16>(right - grown.x + 1), static_cast<i16>(last.y - bottom + 1)};
            FillRect(&strip, 0);
        }
    }
    SetPatternMode(editor.patternMode);
    SetPattern(editor.patternTable + 8 * editor.currentPattern);
    editor.lastAreaCorner = {static_cast<i16>(area.x + area.width), static_cast<i16>(area.y + area.height)};
    UpdateScrollBars(0);
    // Drawn after the strips, which start on the column and row the frame occupies.
    DrawFrame(1, &editor.viewRect, 0);
    InsetRect(&editor.areaRect, 1);
    SetClipRect(&savedClip);
}

void UpdateScrollBars(u8 redraw) {
    Rect savedClip;
    GetClipRect(&savedClip);
    SetClipRect(&editor.areaRect);
    u8* vertical = GetControl(editor.window, kVerticalBar);
    u8* horizontal = GetControl(editor.window, kHorizontalBar);
    SetControlValue(vertical, editor.canvasRect.y);
    SetControlValue(horizontal, editor.canvasRect.x);
    DrawControl(vertical, redraw);
    DrawControl(horizontal, redraw);
    SetClipRect(&savedClip);
}

void HideScrollBars() {
    SetControlState(GetControl(editor.window, kVerticalBar), kControlHidden);
    SetControlState(GetControl(editor.window, kHorizontalBar), kControlHidden);
}

// Makes `bitmap` the editor's canvas, to be freed when a different one replaces it. Fat bits must
// end before the layout, since that commits into the old canvas and restores the normal view. A
// failure to free the old canvas is reported in `error`, but the new one is installed all the
// same.
void InstallCanvas(u8* bitmap, i16 originX, i16 originY, u16* error) {
    *error = 0;
    Deselect();
    ForgetUndo();
    if (editor.fatBits) SetFatBits(0);
    // The layout is painted into the canvas window, also under a dialog's port.
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    Rect savedClip;
    GetClipRect(&savedClip);
    SetClipRect(&editor.areaRect);
    const i16 width = static_cast<i16>(BitmapWidth(bitmap)), height = static_cast<i16>(BitmapHeight(bitmap));
    // The layout draws the bars whole at the origin in force, the previous canvas's,
    // which may lie beyond the new bars' range: they start from 0 and follow the new
    // origin once it is known.
    editor.canvasRect.x = editor.canvasRect.y = 0;
    LayoutView(editor.areaRect, width, height);
    editor.penArea = editor.viewRect;
    SetClipRect(&editor.viewRect);

    // The view's size is known only after the layout. An origin of 500 in a canvas 640 wide with a
    // view of 284 becomes 356.
    editor.canvasRect = {originX, originY, editor.viewRect.width, editor.viewRect.height};
    const Rect bounds{0, 0, width, height};
    ConfineRect(&editor.canvasRect, &bounds);
    CopyBitmapToPort(bitmap, editor.window, &editor.canvasRect, editor.viewRect.x, editor.viewRect.y);
    SetClipRect(&savedClip);
    UpdateScrollBars(1);

    // Reinstalling the same bitmap must not free it, and leaves the modified and pending flags as
    // they are.
    if (editor.canvas != nullptr && editor.canvas != bitmap) {
        FreeBlock(editor.canvas, error);
        editor.modified = 0;
        editor.pending = 0;
    }
    editor.canvas = bitmap;
    SetPort(previousPort);
}

void ScrollView(i16 deltaX, i16 deltaY) {
    ForgetUndo();
    Rect r = editor.canvasRect;
    OffsetRect(&r, deltaX, deltaY);
    if (r.x <= 0) r.x = 0;
    if (r.y <= 0) r.y = 0;
    const i16 width = static_cast<i16>(BitmapWidth(editor.canvas)),
              height = static_cast<i16>(BitmapHeight(editor.canvas));
    if (width < r.x + r.width) r.x = static_cast<i16>(width - r.width);
    if (height < r.y + r.height) r.y = static_cast<i16>(height - r.height);
    editor.canvasRect = r;
    CopyBitmapToPort(editor.canvas, editor.window, &r, editor.viewRect.x, editor.viewRect.y);
}

void RepaintUnder(const Rect* screenRect) {
    Rect window;
    GetWindowRect(editor.window, &window);
    Rect painted = editor.areaRect;
    InsetRect(&painted, -1);  // the view's frame lies in the ring outside it
    const i16 left = std::max<i16>(static_cast<i16>(screenRect->x - window.x), painted.x);
    const i16 top = std::max<i16>(static_cast<i16>(screenRect->y - window.y), painted.y);
    const i16 right = std::min<i16>(static_cast<i16>(screenRect->x - window.x + screenRect->width),
                                    static_cast<i16>(painted.x + painted.width));
    const i16 bottom = std::min<i16>(static_cast<i16>(screenRect->y - window.y + screenRect->height),
                                     static_cast<i16>(painted.y + painted.height));
    // Nothing of the framed area was covered; no port state has been changed yet.
    if (left >= right || top >= bottom) return;
    const Rect under{left, top, static_cast<i16>(right - left), static_cast<i16>(bottom - top)};

    const u16 previousPort = GetPort();
    SetPort(editor.window);
    Rect savedClip;
    GetClipRect(&savedClip);
    // The gray fill and the frame are issued whole; this clip confines them to the covered part.
    SetClipRect(&under);
    SetPattern(grayPattern);
    SetPatternMode(0);
    FillRect(&painted, 0);
    SetPatternMode(editor.patternMode);
    SetPattern(editor.patternTable + 8 * editor.currentPattern);
    // In fat bits `viewRect` is only the small work area, so the outer frame goes around
    // `penArea`.
    DrawFrame(1, &editor.penArea, 0);
    RefreshView();
    if (editor.fatBits) {
        // The magnified picture is rebuilt from the work area, frame and all.
        DrawFrame(1, &editor.fatWorkRect, 0);
        RenderFatBits();
    }
    // The gray fill may have painted over the bars, so they are drawn last.
    UpdateScrollBars(1);
    SetClipRect(&savedClip);
    SetPort(previousPort);
}
