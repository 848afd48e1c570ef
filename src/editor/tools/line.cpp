#include "src/editor/commit.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/tools/tools.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"

// Each step is composed in the scratch port, which has the window's coordinates:
// the canvas is put back where the last line was, the new line drawn, and only the
// two lines' area copied to the window, so nothing flickers.
void LineTool(i16 x, i16 y) {
    const i16 w = GetPenSize();
    const i16 x0 = x, y0 = y;
    SetAnchor(x, y);
    // The first step lays the whole view into the scratch port.
    Rect prev = editor.viewRect;
    do {
        SetPort(editor.scratchPort);
        const Rect old = prev;
        RefreshRect(&prev, editor.scratchPort);
        RectFromPoints(&prev, x0, y0, x, y);
        // A pen of size w reaches w - 1 pixels right of and below the points it passes.
        prev.width = static_cast<i16>(prev.width + w);
        prev.height = static_cast<i16>(prev.height + w);
        PenLine(x0, y0, x, y);
        Rect u;
        UnionRect(&old, &prev, &u);
        CopyBits(editor.scratchPort, editor.window, &u, u.x, u.y);
        SetPort(editor.window);
    } while (TrackPenStep(&x, &y));
}
