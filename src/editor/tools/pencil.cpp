#include "src/editor/dispatch.h"
#include "src/editor/events.h"
#include "src/editor/tools/tools.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"

void PencilTool(i16 x, i16 y) {
    const i16 size = SetPenSize(1);
    // The pixel under the pen-down point decides the colour of the whole stroke.
    const bool black = GetPixel(x, y) != 0;
    ClearAnchor();
    i16 px = x, py = y;
    do {
        if (black)
            EraseLine(px, py, x, y);
        else
            DrawLine(px, py, x, y);
        px = x;
        py = y;
    } while (TrackPenStep(&x, &y));
    SetPenSize(size);
}
