/*
 * Holds the single shared menu state and derives the bar's sizes from the current font and port.
 */
#include "src/menu/menu_bar.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"

MenuState menu;

void ComputeMenuMetrics() {
    MenuBar& bar = menu.bar;
    MenuMetrics& m = bar.metrics;
    m.fontHeight = GetFontHeight();
    m.charWidth = GetCharWidth();
    // With a font height of 8 and margin 4, the bar and each item are 12 high.
    m.barHeight = static_cast<i16>(m.fontHeight + m.margin);
    m.itemHeight = static_cast<i16>(m.fontHeight + m.margin);
    i16 width, height;
    GetPortSize(&width, &height);
    bar.rect = {0, kBarTop, width, m.barHeight};
    bar.openMenu = -1;
    bar.highlightedItem = -1;
}

DropDownMenu* OpenMenu() {
    MenuBar& bar = menu.bar;
    return bar.openMenu < 0 ? nullptr : &bar.menus[static_cast<std::size_t>(bar.openMenu)];
}
