// Building the bar and its drop-downs from the menu resources: a bar is a u16
// title count and the NUL-terminated titles; a drop-down a u16 item count and per
// item u16 command, u16 shortcut and the NUL-terminated text.
#include <algorithm>
#include <cstring>

#include "abi/keys.h"
#include "abi/menu_resource.h"
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"

namespace {

i16 Width(const std::string& text, std::size_t from, std::size_t to) {
    return TextWidth(text.data() + from, static_cast<i16>(to - from));
}

// Alt plus the title's first capital letter.
u16 TitleShortcut(const std::string& title) {
    // Only A to Z count, and the search doesn't stop at the first letter: "eXit" gives Alt+X.
    // Titles that share a first capital get the same shortcut.
    for (char c : title)
        if (c >= 'A' && c <= 'Z') return AltKeyValue(c);
    return kNoShortcut;
}

// Needs the bar's metrics and m.titleRect set beforehand, since the drop-down's position and size
// derive from them.
void BuildDropDown(DropDownMenu& m, const u8* resource, const std::string& title) {
    const MenuMetrics& metrics = menu.bar.metrics;
    const u16 count = menu_resource::kCount.Get(resource);
    const u8* at = resource + menu_resource::kBytes;
    i16 widestLabel = 0, widestHint = 0;
    for (u16 i = 0; i < count; ++i) {
        MenuItem item;
        item.command = menu_item::kCommand.Get(at);
        item.shortcut = menu_item::kShortcut.Get(at);
        item.text = reinterpret_cast<const char*>(at + menu_item::kBytes);
        // Steps over the fixed fields, the text and its NUL to the next item. The length comes
        // from item.text, so this must precede the move into m.items.
        at += menu_item::kBytes + item.text.size() + 1;
        // A tab splits the label from the shortcut hint, and each part is measured on its own so
        // that the hints line up in one column.
        const std::size_t tab = item.text.find('\t');
        const std::size_t labelEnd = tab == std::string::npos ? item.text.size() : tab;
        widestLabel = std::max(widestLabel, Width(item.text, 0, labelEnd));
        if (tab != std::string::npos) widestHint = std::max(widestHint, Width(item.text, tab + 1, item.text.size()));
        m.items.push_back(std::move(item));
    }
    m.rememberedItem = -1;
    // An offset from the start of the label, not a screen position. With a widest label of 80 and
    // a charWidth of 8, hints start at 88; without hints it stays 0.
    m.shortcutColumn = widestHint != 0 ? static_cast<i16>(widestLabel + metrics.charWidth) : 0;
    const i16 contentWidth =
        std::max(static_cast<i16>(widestLabel + metrics.charWidth + widestHint), Width(title, 0, title.size()));
    m.innerRect = {static_cast<i16>(m.titleRect.x - 1), static_cast<i16>(kBarTop + metrics.barHeight + 1),
                   static_cast<i16>(contentWidth + 2 * metrics.charWidth),
                   static_cast<i16>(count * metrics.itemHeight)};
    GetFrameRect(kDropDownFrame, &m.innerRect, &m.outerRect);
    // A pixel more on the left, the right and below is cleared and put back with it.
    m.outerRect.x -= 1;
    // One pixel makes up for the shift to the left, the other adds the column on the right.
    m.outerRect.width += 2;
    m.outerRect.height += 1;
}

}  // namespace

u16 BuildMenuBar(u16 barResourceId) {
    u16 error = 0, unused;
    const u8* barResource = static_cast<const u8*>(LoadResource(barResourceId, &unused, &error));
    // Returns before the existing bar is reset, so a failed load here leaves it untouched.
    if (error != 0) return error;

    MenuBar& bar = menu.bar;
    bar = MenuBar{};
    menu.dropDownOpen = 0;
    bar.font = SetFont(nullptr);
    void* previousFont = SetFont(bar.font);
    // The bar spans the screen: measure it with the screen port current.
    const u16 screen = GetScreenPort();
    SetPort(screen);
    // Must come before the loops below, which use charWidth, barHeight and itemHeight.
    ComputeMenuMetrics();

    const u16 count = menu_resource::kCount.Get(barResource);
    const char* title = reinterpret_cast<const char*>(barResource + menu_resource::kBytes);
    i16 x = 2;
    for (u16 i = 0; i < count; ++i) {
        bar.titles.emplace_back(title);
        title += std::strlen(title) + 1;
        const std::string& t = bar.titles.back();
        bar.titleShortcuts.push_back(TitleShortcut(t));
        DropDownMenu m;
        m.titleRect = {x, kBarTop, static_cast<i16>(Width(t, 0, t.size()) + 2 * bar.metrics.charWidth),
                       bar.metrics.barHeight};
        // Titles sit edge to edge: a text 30 wide with a charWidth of 8 takes 46, so the second
        // title starts at x = 48.
        x = static_cast<i16>(x + m.titleRect.width);
        bar.menus.push_back(std::move(m));
    }
    // Drop-down resources follow the bar's own id in title order: for bar 100, title 0 uses 101
    // and title 1 uses 102.
    for (u16 i = 0; i < count; ++i) {
        const u8* resource =
            static_cast<const u8*>(LoadResource(static_cast<u16>(barResourceId + 1 + i), &unused, &error));
        if (error != 0) {
            SetFont(previousFont);
            return error;
        }
        BuildDropDown(bar.menus[i], resource, bar.titles[i]);
    }
    SetFont(previousFont);
    // Sized by the largest outer rectangle, so every drop-down must be built first.
    SetAsideDropDownRoom();

    SelectWindow(screen);
    DrawMenuBar();
    return 0;
}
