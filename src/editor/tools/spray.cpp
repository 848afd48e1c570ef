#include <cstdlib>

#include "src/editor/dispatch.h"
#include "src/editor/events.h"
#include "src/editor/tools/tools.h"
#include "src/platform/drawing.h"

namespace {

struct Offset {
    i16 x, y;
};
// The same stamp every time: the spray has no random element.
constexpr Offset sprayOffsets[12] = {{0, -1}, {1, -3},  {3, -1}, {1, 1},  {2, 2},  {-1, 2},
                                     {-3, 0}, {-2, -2}, {4, 3},  {-2, 4}, {1, -5}, {-4, -1}};

}  // namespace

void SprayTool(i16 x, i16 y) {
    // No stamp yet: the first step always stamps.
    int lastX = -32768, lastY = -32768;
    ClearAnchor();
    do {
        if (std::abs(x - lastX) > 1 || std::abs(y - lastY) > 1) {
            lastX = x;
            lastY = y;
            for (const Offset& o : sprayOffsets) SetPixel(static_cast<i16>(x + o.x), static_cast<i16>(y + o.y));
        }
    } while (TrackPenStep(&x, &y));
}
