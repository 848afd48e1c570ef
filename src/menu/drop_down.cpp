// Opening and closing a drop-down: the screen beneath is saved before it is drawn
// and put back when it closes.
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"

namespace {

bool IsSeparator(const MenuItem& item) { return item.text == "-"; }

// Draws one row, with the label at x and any text after the tab at shortcutColumn further right.
void DrawItem(MenuItem& item, const Rect& inner, i16 x, i16 y, i16 shortcutColumn) {
    const MenuMetrics& metrics = menu.bar.metrics;
    if (IsSeparator(item)) {
        // Clearing the flag on each draw makes highlighting and key stepping skip separators, even
        // if EnableCommand has set it since the last opening.
        item.enabled = 0;
        const i16 lineY = static_cast<i16>(y + metrics.fontHeight / 2);
        // Both ends of the line are drawn, hence the - 1: an inner x of 10 and width of 50 gives
        // pixels 10 to 59.
        DrawLine(inner.x, lineY, static_cast<i16>(inner.x + inner.width - 1), lineY);
        return;
    }
    const auto draw = item.enabled ? DrawText : DrawTextDisabled;
    const std::size_t tab = item.text.find('\t');
    // For "Open\tF3" the tab is at 4, so the label is 4 characters and the hint starts at 5 with
    // length 7 - 4 - 1 = 2.
    const std::size_t labelLength = tab == std::string::npos ? item.text.size() : tab;
    draw(item.text.data(), static_cast<i16>(labelLength), x, y);
    if (tab != std::string::npos)
        draw(item.text.data() + tab + 1, static_cast<i16>(item.text.size() - tab - 1),
             static_cast<i16>(x + shortcutColumn), y);
}

}  // namespace

void OpenDropDown(i16 index) {
    MenuBar& bar = menu.bar;
    // Tracking the pen along an open title calls this repeatedly; returning here avoids a redraw.
    if (bar.openMenu == index) return;
    BeginDrawing();
    // This must come before openMenu and savedBits are overwritten, since closing needs both to
    // restore the old drop-down's area.
    CloseDropDown();
    bar.openMenu = index;
    InvertTitle(index);
    DropDownMenu& m = bar.menus[static_cast<std::size_t>(index)];
    if (!m.items.empty()) {
        const Rect inner = PlacedInnerRect(m);
        const Rect outer = PlacedOuterRect(m);
        u16 error = 0;
        const u16 previousPort = GetPort();
        SetPort(GetScreenPort());
        bar.savedBits = SaveScreenBits(&outer, &error);
        SetPort(previousPort);
        EraseRect(&outer, 0);
        DrawFrame(kDropDownFrame, &inner, 0);
        const i16 x = static_cast<i16>(inner.x + bar.metrics.charWidth);
        i16 y = static_cast<i16>(inner.y + bar.metrics.margin / 2);
        for (MenuItem& item : m.items) {
            DrawItem(item, inner, x, y, m.shortcutColumn);
            y = static_cast<i16>(y + bar.metrics.itemHeight);
        }
    }
    EndDrawing();
    // Set last because the CloseDropDown call above clears it.
    menu.dropDownOpen = 1;
}

void CloseDropDown() {
    MenuBar& bar = menu.bar;
    if (bar.openMenu >= 0) {
        BeginDrawing();
        InvertTitle(bar.openMenu);
        const DropDownMenu& m = bar.menus[static_cast<std::size_t>(bar.openMenu)];
        // An empty menu saved no screen bits on opening, so only its title needs inverting back.
        if (!m.items.empty()) {
            const Rect outer = PlacedOuterRect(m);
            u16 error = 0;
            RestoreScreenBits(bar.savedBits, outer.x, outer.y, &error);
            bar.savedBits = 0;
        }
        bar.openMenu = -1;
        // No item is inverted back here, because the restored bits already replaced the
        // highlighted row.
        bar.highlightedItem = -1;
        EndDrawing();
    }
    menu.dropDownOpen = 0;
}
