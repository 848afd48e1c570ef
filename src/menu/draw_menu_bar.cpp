// The bar: light titles on a dark strip, and the inverted highlight of a title.
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"

void DrawMenuBar() {
    MenuBar& bar = menu.bar;
    BeginDrawing();
    void* previousFont = SetFont(bar.font);
    ComputeMenuMetrics();
    EraseRect(&bar.rect, 0);
    for (std::size_t i = 0; i < bar.titles.size(); ++i) {
        const std::string& title = bar.titles[i];
        // Starts one character width inside the title's rectangle, which was made two character
        // widths wider than the text, leaving equal space on both sides.
        DrawText(title.data(), static_cast<i16>(title.size()),
                 static_cast<i16>(bar.menus[i].titleRect.x + bar.metrics.charWidth),
                 static_cast<i16>(kBarTop + bar.metrics.margin / 2));
    }
    // Titles are drawn on the erased strip first; inverting the whole bar then turns both text and
    // background over at once.
    InvertRect(&bar.rect, 0);
    EndDrawing();
    SetFont(previousFont);
}

// Inverting twice removes the highlight.
void InvertTitle(i16 index) {
    const MenuBar& bar = menu.bar;
    const Rect& t = bar.menus[static_cast<std::size_t>(index)].titleRect;
    // Reaches one pixel past the title on each side and leaves the bar's top row alone: x 2, width
    // 40 becomes x 1, width 42.
    const Rect r{static_cast<i16>(t.x - 1), static_cast<i16>(t.y + 1), static_cast<i16>(t.width + 2),
                 static_cast<i16>(bar.metrics.barHeight - 1)};
    InvertRect(&r, 0);
}
