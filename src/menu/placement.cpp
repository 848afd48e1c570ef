// Where the open drop-down shows, and which item lies under a point. One rule
// places a drop-down for drawing, hit tests and restoring the screen alike.
#include <algorithm>

#include "src/menu/menu_bar.h"
#include "src/platform/rects.h"

namespace {

bool ReachesRightEdge(const DropDownMenu& m) { return m.innerRect.x + m.innerRect.width >= menu.bar.rect.width; }

}  // namespace

// Moved left so that it ends one pixel before the edge.
Rect PlacedInnerRect(const DropDownMenu& m) {
    Rect r = m.innerRect;
    if (ReachesRightEdge(m)) r.x = static_cast<i16>(menu.bar.rect.width - r.width - 1);
    return r;
}

Rect PlacedOuterRect(const DropDownMenu& m) {
    Rect r = m.outerRect;
    if (ReachesRightEdge(m)) r.x = static_cast<i16>(PlacedInnerRect(m).x - 2);
    return r;
}

Rect ItemRect(i16 item) {
    const Rect inner = PlacedInnerRect(*OpenMenu());
    const i16 height = menu.bar.metrics.itemHeight;
    return {inner.x, static_cast<i16>(inner.y + item * height), inner.width, height};
}

i16 ItemAt(i16 x, i16 y) {
    const DropDownMenu* m = OpenMenu();
    if (m == nullptr || m->items.empty()) return -1;
    const Rect inner = PlacedInnerRect(*m);
    if (!PointInRect(x, y, &inner)) return -1;
    const int item = (y - inner.y - 1) / menu.bar.metrics.itemHeight;
    return static_cast<i16>(std::min<int>(item, static_cast<int>(m->items.size()) - 1));
}
