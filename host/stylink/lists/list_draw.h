// Drawing a list box and finding what lies under the pen: its rows of items, the
// selected one inverted, and, when the items are more than the rows, a scroll
// strip at the right with an arrow at each end and a thumb between.
#pragma once

#include <cstddef>

#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

inline constexpr int kListStripWidth = 10;

std::size_t VisibleRows(Platform& platform, const FormWindow& window, const List& list);
void DrawListPart(Platform& platform, FormWindow& window, List& list);

// Where a pen point (window coordinates) falls in a list.
struct ListSpot {
    enum class Kind { Outside, Item, LineUp, LineDown, PageUp, PageDown } kind = Kind::Outside;
    std::size_t item = 0;  // for Item: 1-based
};
ListSpot ListSpotAt(Platform& platform, const FormWindow& window, const List& list, int x, int y);

}  // namespace stylink
