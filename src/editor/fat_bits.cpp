// Switching the magnified mode on and off, its two ports, and the mapping between
// the magnified display and the work area.
#include "src/editor/fat_bits.h"

#include "src/editor/commit.h"
#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/selection_hooks.h"
#include "src/editor/tools/text.h"
#include "src/editor/view.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/resources/resource_ids.h"
#include "src/shell/shell.h"

namespace {

constexpr i16 kWorkX = 340, kWorkY = 150;
constexpr u8 kPortKind = 1;

// The region (cols x rows canvas pixels around `centre`, kept inside what the
// normal view showed) and the two ports. On return oldView is the region's place
// in the normal view and newView the display's. When a port cannot be made the
// result is the report's label for it, with the error, and nothing is left
// allocated.
const char* AllocFatBits(Point16 centre, Rect* oldView, Rect* newView, u16* error) {
    i16 cols = static_cast<i16>(newView->width / kFatScale), rows = static_cast<i16>(newView->height / kFatScale);
    if (oldView->width < cols) cols = oldView->width;
    if (oldView->height < rows) rows = oldView->height;
    Rect source{static_cast<i16>(centre.x - cols / 2), static_cast<i16>(centre.y - rows / 2), cols, rows};
    ConfineRect(&source, oldView);
    *oldView = source;
    editor.bitWindow = NewPort(cols, rows, kPortKind, error);
    if (*error != 0) return "Allocating bit window";
    newView->width = static_cast<i16>(cols * kFatScale);
    newView->height = static_cast<i16>(rows * kFatScale);
    editor.fatDisplayRect = *newView;
    editor.fatBuffer = NewPort(newView->width, newView->height, kPortKind, error);
    if (*error != 0) {
        u16 ignored = 0;
        DisposePort(editor.bitWindow, 0, &ignored);
        editor.bitWindow = 0;
        return "Allocating fat bits buffer";
    }
    editor.bitSegment = PortPixelSegment(GetWindowInfo(editor.bitWindow));
    editor.bufferSegment = PortPixelSegment(GetWindowInfo(editor.fatBuffer));
    // A screen turned a quarter lays memory rows along the ports' heights.
    const u16 orientation = GetScreenOrientation();
    if (orientation == 1 || orientation == 3) {
        editor.bitPitch = RowBytesFor(static_cast<u16>(rows));
        editor.bufferPitch = RowBytesFor(static_cast<u16>(newView->height));
        const i16 t = cols;
        cols = rows;
        rows = t;
    } else {
        editor.bitPitch = RowBytesFor(static_cast<u16>(cols));
        editor.bufferPitch = RowBytesFor(static_cast<u16>(newView->width));
    }
    editor.fatCols = cols;
    editor.fatRows = rows;
    return nullptr;
}

void FreeFatBits() {
    EraseRect(&editor.fatDisplayRect, 0);
    u16 ignored = 0;
    DisposePort(editor.bitWindow, 0, &ignored);
    DisposePort(editor.fatBuffer, 0, &ignored);
    editor.bitWindow = editor.fatBuffer = 0;
}

void MapTextAndPen(void (*map)(i16*, i16*)) {
    map(&editor.textPos.x, &editor.textPos.y);
    i16 unused = 0;
    map(&editor.textMargin, &unused);
    map(&editor.lastPen.x, &editor.lastPen.y);
}

i16 CanvasWidth() { return static_cast<i16>(BitmapWidth(editor.canvas)); }
i16 CanvasHeight() { return static_cast<i16>(BitmapHeight(editor.canvas)); }

void SwitchOn() {
    editor.fatBits = 1;
    Rect oldView = editor.viewRect;
    if (editor.pending) CommitRect(&editor.viewRect, editor.window);
    LayoutView(editor.areaRect, CanvasWidth(), CanvasHeight());
    Rect display = editor.viewRect;
    u16 error = 0;
    if (const char* failed = AllocFatBits(editor.lastPen, &oldView, &display, &error)) {
        // The normal view again, as it was: its drawing is in the canvas now. The
        // program is whole, so far memory that ran out is reported and ends nothing.
        editor.fatBits = 0;
        const u16 code = error;
        InstallCanvas(editor.canvas, editor.canvasRect.x, editor.canvasRect.y, &error);
        ReportErrorAndGoOn(static_cast<i16>(code), failed);
        return;
    }
    editor.penArea = editor.viewRect;
    editor.savedCanvasRect = editor.canvasRect;
    OffsetRect(&editor.canvasRect, static_cast<i16>(oldView.x - editor.viewRect.x),
               static_cast<i16>(oldView.y - editor.viewRect.y));
    editor.canvasRect.width = oldView.width;
    editor.canvasRect.height = oldView.height;
    editor.viewRect = {kWorkX, kWorkY, oldView.width, oldView.height};
    // The region comes from the canvas, which holds what the view showed: the new
    // layout has already painted its surround and frame over part of the old view.
    RefreshView();
    editor.fatWorkRect = editor.viewRect;
    DrawFrame(1, &editor.fatWorkRect, 0);
    RenderFatBits();
    MapTextAndPen(DisplayToWork);
    SetButtonState(editor.window, kMagnifierButton, 1);
    UpdateScrollBars(1);
}

void SwitchOff() {
    editor.fatBits = 0;
    if (editor.pending) CommitRect(&editor.viewRect, editor.window);
    FreeFatBits();
    EraseRect(&editor.fatWorkRect, 0);
    MapTextAndPen(WorkToDisplay);
    editor.viewRect = editor.penArea;
    u16 error = 0;
    InstallCanvas(editor.canvas, editor.savedCanvasRect.x, editor.savedCanvasRect.y, &error);
    SetButtonState(editor.window, kMagnifierButton, 0);
}

}  // namespace

void SetFatBits(u8 on) {
    if ((on != 0) == (editor.fatBits != 0)) return;
    // Everything here draws into the canvas window, whichever port was current.
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    // The selection does not follow the view into the other mode: a floating one is
    // put down, into the commit the switch makes, and a marked one ends.
    Deselect();
    if (on != 0)
        SwitchOn();
    else
        SwitchOff();
    // The switch commits what was typed and ends the insertion: in the other mode
    // the point would stand for another place of the canvas. Typing waits for the
    // next tap.
    editor.textPlaced = 0;
    editor.textCount = 0;
    ShowCaret(0);
    SetPort(previousPort);
}

void DisplayToWork(i16* x, i16* y) {
    *x = static_cast<i16>((*x - editor.fatDisplayRect.x) / kFatScale + editor.fatWorkRect.x);
    *y = static_cast<i16>((*y - editor.fatDisplayRect.y) / kFatScale + editor.fatWorkRect.y);
}

void WorkToDisplay(i16* x, i16* y) {
    *x = static_cast<i16>((*x - editor.fatWorkRect.x) * kFatScale + editor.fatDisplayRect.x);
    *y = static_cast<i16>((*y - editor.fatWorkRect.y) * kFatScale + editor.fatDisplayRect.y);
}
