// Keys: item shortcuts work anywhere, Alt and a title's first capital opens that
// title, and the cursor keys, Enter and Esc move through an open drop-down.
#include "abi/event_record.h"
#include "abi/keys.h"
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"

namespace {

constexpr u16 kUp = ScanKeyValue(kScanUp), kDown = ScanKeyValue(kScanDown), kLeft = ScanKeyValue(kScanLeft),
              kRight = ScanKeyValue(kScanRight);

struct Choice {
    i16 menuIndex = -1;
    i16 item = -1;
};

// The first item, in bar order, whose shortcut is k.
Choice FindShortcut(u16 k) {
    const MenuBar& bar = menu.bar;
    for (std::size_t i = 0; i < bar.menus.size(); ++i)
        for (std::size_t j = 0; j < bar.menus[i].items.size(); ++j)
            if (bar.menus[i].items[j].shortcut == k) return {static_cast<i16>(i), static_cast<i16>(j)};
    return {};
}

i16 FindTitle(u16 k) {
    const MenuBar& bar = menu.bar;
    for (std::size_t i = 0; i < bar.titleShortcuts.size(); ++i)
        if (bar.titleShortcuts[i] == k) return static_cast<i16>(i);
    return -1;
}

void OpenWithInitialItem(i16 index) {
    OpenDropDown(index);
    HighlightItem(InitialItem());
}

// The neighbouring title, wrapping round.
i16 NextTitle(int step) {
    const int count = static_cast<int>(menu.bar.menus.size());
    return static_cast<i16>((menu.bar.openMenu + step + count) % count);
}

}  // namespace

u8 HandleMenuKey(const u8* event) {
    const u16 k = EventKeyValue(event);
    const bool characterKey = EventNonCharacter(event) == 0;
    MenuBar& bar = menu.bar;
    Choice chosen;
    u8 handled = 0;
    bool keepOpen = false;

    if (k != 0) {
        const Choice found = FindShortcut(k);
        if (found.menuIndex != -1) {
            DropDownMenu& m = bar.menus[static_cast<std::size_t>(found.menuIndex)];
            // A disabled item's key goes on to the window as if the menus had no use for it.
            if (!m.items[static_cast<std::size_t>(found.item)].enabled) return 0;
            chosen = found;
            m.rememberedItem = found.item;
        }
    }
    // A title without a capital letter has no shortcut: no key opens it.
    if (chosen.menuIndex == -1 && k != kNoShortcut) {
        if (const i16 title = FindTitle(k); title != -1) {
            StartMenuInteraction();
            OpenWithInitialItem(title);
            keepOpen = true;
            handled = 1;
        }
    }
    if (menu.dropDownOpen && !handled && !(characterKey && k != kKeyEnter && k != kKeyEsc)) {
        switch (k) {
            case kKeyEnter:
                if (bar.highlightedItem != -1) chosen = {bar.openMenu, bar.highlightedItem};
                handled = 1;
                break;
            case kKeyEsc: handled = 1; break;
            case kUp:
            case kDown:
                HighlightItem(StepEnabledItem(bar.highlightedItem, k == kDown ? 1 : -1));
                keepOpen = true;
                handled = 1;
                break;
            case kLeft:
            case kRight:
                OpenWithInitialItem(NextTitle(k == kRight ? 1 : -1));
                keepOpen = true;
                handled = 1;
                break;
            default: break;
        }
    }
    if (chosen.menuIndex != -1) {
        PostMenuCommand(chosen.menuIndex, chosen.item);
        handled = 1;
    }
    if (!keepOpen) CloseMenus();
    return handled;
}
