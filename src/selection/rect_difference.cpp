// The strips a growing or shrinking rectangle uncovers or newly covers.
#include <cstdlib>

#include "src/editor/editor.h"
#include "src/selection/selection.h"

u16 RectDifference(const Point16* p1, const Point16* p2, const Point16* p3, Rect* a, Rect* b) {
    const int dx2 = p1->x - p2->x, dx3 = p1->x - p3->x;
    const int dy2 = p1->y - p2->y, dy3 = p1->y - p3->y;
    if ((dx2 < 0) != (dx3 < 0) || (dy2 < 0) != (dy3 < 0)) {
        RectFromPoints(a, p1->x, p1->y, p2->x, p2->y);
        RectFromPoints(b, p1->x, p1->y, p3->x, p3->y);
        return 1;
    }
    const bool narrower = std::abs(dx3) < std::abs(dx2);
    const bool shorter = std::abs(dy3) < std::abs(dy2);
    // A removed strip has to span the old rectangle's full side, so the corner changes strips with
    // the case. From (0,0)-(9,9) to (0,0)-(5,12), a runs from (9,0) to (5,9), b from (0,9) to
    // (5,12), and the result is 1.
    if (!narrower) {
        RectFromPoints(a, p2->x, p1->y, p3->x, p3->y);
        RectFromPoints(b, p1->x, p2->y, p2->x, p3->y);
    } else {
        RectFromPoints(a, p2->x, p1->y, p3->x, p2->y);
        RectFromPoints(b, p1->x, p2->y, p3->x, p3->y);
    }
    return static_cast<u16>((narrower ? 1 : 0) | (shorter ? 2 : 0));
}
