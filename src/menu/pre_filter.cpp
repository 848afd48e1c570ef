// The pre-filter: every event passes here before any window sees it. Pen events
// on the bar and the open drop-down, and keys the menus use, are consumed; a
// chosen item is posted as a menu-command event that comes back through the loop.
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"

namespace {

bool InBar(i16 x, i16 y) { return PointInRect(x, y, &menu.bar.rect) != 0; }

// Pen events come in their window's coordinates, window 0's in the screen's: the
// point is converted from the event's window, whichever port is current.
void ToScreen(u16 window, i16* x, i16* y) {
    const u16 previousPort = GetPort();
    SetPort(window != 0 ? window : GetScreenPort());
    LocalToScreen(x, y);
    SetPort(previousPort);
}

u8 PenDown(i16 x, i16 y) {
    if (InBar(x, y) || ItemAt(x, y) != -1) {
        StartMenuInteraction();
        TrackMenuPen(x, y);
        return 1;
    }
    CloseMenus();
    return 0;
}

u8 PenUp(i16 x, i16 y) {
    MenuBar& bar = menu.bar;
    if (bar.highlightedItem != -1) {
        PostMenuCommand(bar.openMenu, bar.highlightedItem);
        CloseMenus();
        return 1;
    }
    if (bar.openMenu != -1) {
        // A tap on a title leaves its drop-down open for a second tap on an item.
        if (PointInRect(x, y, &bar.menus[static_cast<std::size_t>(bar.openMenu)].titleRect))
            HighlightItem(InitialItem());
        else
            CloseMenus();
    }
    return 0;
}

}  // namespace

u8 MenuPreFilter(u8* event) {
    const u16 window = GetEventWindow();
    if (const u8* record = GetWindowInfo(window); record != nullptr && (PortFlags(record) & kIgnoredByMenus)) return 0;
    i16 x = EventX(event), y = EventY(event);
    ToScreen(window, &x, &y);

    const u16 previousPort = GetPort();
    SetPort(GetScreenPort());
    void* previousFont = SetFont(menu.bar.font);
    u8 handled = 0;
    switch (EventTypeOf(event)) {
        case kKeyEvent:
            if (EventStateOf(event) == 0) handled = HandleMenuKey(event);
            break;
        case kPenDown: handled = PenDown(x, y); break;
        case kPenMoved:
            if (EventStateOf(event) != 0) {
                TrackMenuPen(x, y);
                handled = 1;
            }
            break;
        case kPenUp: handled = PenUp(x, y); break;
        default: break;
    }
    SetFont(previousFont);
    SetPort(previousPort);
    return handled;
}

void TrackMenuPen(i16 x, i16 y) {
    const i16 item = ItemAt(x, y);
    if (item != -1) {
        HighlightItem(item);
        return;
    }
    UnhighlightItem();
    if (!InBar(x, y)) return;
    const MenuBar& bar = menu.bar;
    for (std::size_t i = 0; i < bar.menus.size(); ++i)
        if (PointInRect(x, y, &bar.menus[i].titleRect)) {
            OpenDropDown(static_cast<i16>(i));
            return;
        }
    CloseDropDown();
}
