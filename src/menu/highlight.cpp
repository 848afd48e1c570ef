// The highlighted item of the open drop-down, shown inverted.
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"

void HighlightItem(i16 k) {
    MenuBar& bar = menu.bar;
    DropDownMenu* open = OpenMenu();
    if (open == nullptr) return;
    DropDownMenu& m = *open;
    if (k >= 0 && (static_cast<std::size_t>(k) >= m.items.size() || !m.items[static_cast<std::size_t>(k)].enabled))
        k = -1;
    if (k == bar.highlightedItem) return;
    BeginDrawing();
    UnhighlightItem();
    bar.highlightedItem = k;
    if (k != -1) {
        const Rect r = ItemRect(k);
        InvertRect(&r, 0);
    }
    EndDrawing();
    m.rememberedItem = k;
}

// The remembered item stays: it is where the drop-down starts next time.
void UnhighlightItem() {
    MenuBar& bar = menu.bar;
    if (bar.highlightedItem == -1) return;
    const Rect r = ItemRect(bar.highlightedItem);
    InvertRect(&r, 0);
    bar.highlightedItem = -1;
}
