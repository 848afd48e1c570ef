/*
 * Joins successive pen positions with lines; the first has equal ends, marking the pen-down point.
 */
#include "src/editor/dispatch.h"
#include "src/editor/events.h"
#include "src/editor/tools/tools.h"
#include "src/platform/drawing.h"

void BrushTool(i16 x, i16 y) {
    ClearAnchor();
    i16 px = x, py = y;
    do {
        PenLine(px, py, x, y);
        px = x;
        py = y;
    } while (TrackPenStep(&x, &y));
}
