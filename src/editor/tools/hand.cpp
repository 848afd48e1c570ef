#include "src/editor/dispatch.h"
#include "src/editor/events.h"
#include "src/editor/tools/tools.h"
#include "src/editor/view.h"

void HandTool(i16 x, i16 y) {
    i16 px = x, py = y;
    ClearAnchor();
    do {
        // The canvas origin moves against the pen, so the picture follows it.
        ScrollView(static_cast<i16>(px - x), static_cast<i16>(py - y));
        UpdateScrollBars(1);
        px = x;
        py = y;
    } while (TrackPenStep(&x, &y));
}
