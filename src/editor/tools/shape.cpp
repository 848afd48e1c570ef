#include "src/editor/commit.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/tools/round_rect.h"
#include "src/editor/tools/tools.h"
#include "src/platform/ports.h"

// Composed in the scratch port step by step as the line tool does; the figure
// never leaves its Rect, so that Rect is all the next step must put back.
void ShapeTool(i16 x, i16 y, u16 corner) {
    const i16 x0 = x, y0 = y;
    Rect prev = editor.viewRect;
    SetAnchor(x, y);
    do {
        SetPort(editor.scratchPort);
        const Rect old = prev;
        RefreshRect(&prev, editor.scratchPort);
        RectFromPoints(&prev, x0, y0, x, y);
        DrawRoundRect(&prev, corner, corner);
        Rect u;
        UnionRect(&prev, &old, &u);
        CopyBits(editor.scratchPort, editor.window, &u, u.x, u.y);
        SetPort(editor.window);
    } while (TrackPenStep(&x, &y));
}
