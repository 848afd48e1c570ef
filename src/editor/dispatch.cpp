#include "src/editor/dispatch.h"

#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/fat_bits.h"
#include "src/editor/selection_hooks.h"
#include "src/editor/tools/tool_table.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/platform/text.h"

namespace {

constexpr u16 kBracketedDevice = 0x24;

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
    if (!SelectionFloating() && editor.pending) CommitView();
    ForgetUndo();
    if (editor.fatBits) DisplayToWork(&x, &y);
    const Tool* tool = ToolNumbered(editor.tool);
    editor.pending = tool != nullptr ? 1 : 0;
    if (tool != nullptr) tool->run(x, y);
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
