#include "src/editor/dispatch.h"

#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/fat_bits.h"
#include "src/editor/tools/flood_fill.h"
#include "src/editor/tools/text.h"
#include "src/editor/tools/tools.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/selection/selection.h"

namespace {

constexpr u16 kBracketedDevice = 0x24;
constexpr u16 kTextTool = 11;
constexpr u16 kWhitePattern = 1;
constexpr i16 kEraserSize = 16;
// The magnified display shows each pixel eight times, so a quarter of that covers
// the same width on the screen.
constexpr i16 kMagnifiedEraserSize = 2;

void Erase(i16 x, i16 y) {
    SetPattern(editor.patternTable + 8 * kWhitePattern);
    SetPatternMode(0);
    const i16 size = SetPenSize(editor.fatBits ? kMagnifiedEraserSize : kEraserSize);
    BrushTool(x, y);
    SetPenSize(size);
    SetPatternMode(editor.patternMode);
    SetPattern(editor.patternTable + 8 * editor.currentPattern);
}

void FilledShape(i16 x, i16 y, u16 corner) {
    const i16 size = SetPenSize(kSolidPenSize);
    ShapeTool(x, y, corner);
    SetPenSize(size);
}

void RunTool(i16 x, i16 y) {
    switch (editor.tool) {
        case 0: PencilTool(x, y); break;
        case 1: Erase(x, y); break;
        case kSelectionTool: selection.state = SelectionTool(x, y); break;
        case 3: LineTool(x, y); break;
        case 4: FilledShape(x, y, 0); break;
        case 5: FilledShape(x, y, editor.cornerDiameter); break;
        case 6: ShapeTool(x, y, 0); break;
        case 7: ShapeTool(x, y, editor.cornerDiameter); break;
        case 8: BrushTool(x, y); break;
        case 9:
            HandTool(x, y);
            editor.pending = 0;  // it only repainted the view from the canvas
            break;
        case 10: SprayTool(x, y); break;
        case 11: TextTool(x, y); break;
        case 12:
            FloodFill(x, y);
            if (editor.fatBits) RenderFatBits();
            break;
        default: editor.pending = 0; break;
    }
}

}  // namespace

void DispatchTool(i16 x, i16 y) {
    // Tools draw into the canvas window whichever port was current.
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    Rect savedClip;
    GetClipRect(&savedClip);
    SetClipRect(&editor.viewRect);
    if (GetDeviceType() == kBracketedDevice) BeginDrawing();
    // The text tool keeps its caret where the next character goes.
    if (editor.tool != kTextTool) ShowCaret(0);
    // A floating selection goes on with the selection tool's stroke (choosing any
    // other tool has put it down already); everything else pending is committed
    // first, so that Undo takes back only this stroke.
    if (selection.state != kSelectionFloating && editor.pending) CommitView();
    ForgetUndo();
    if (editor.fatBits) DisplayToWork(&x, &y);
    editor.pending = 1;
    RunTool(x, y);
    SetClipRect(&savedClip);
    EndDrawing();
    SetPort(previousPort);
}

u8 TrackPenStep(i16* x, i16* y) {
    editor.lastPen = {*x, *y};
    // The magnified picture shows the last step before the pen moves on.
    if (editor.fatBits) RenderFatBits();
    u8 down = 0;
    u16 error = 0;
    do {
        error = 0;
        TrackPen(x, y, &down, &error);
        if (editor.fatBits) DisplayToWork(x, y);
    } while (down && error == 0 && *x == editor.lastPen.x && *y == editor.lastPen.y);
    ShowPosition(*x, *y);
    return down;
}
