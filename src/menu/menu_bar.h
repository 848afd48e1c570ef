// The menu bar's records and the operations on its drop-downs, for the
// pre-filter and for tests. All drawing goes to the screen port in screen
// coordinates: the caller makes the screen port current and the bar font the
// current font (MenuPreFilter does).
#pragma once

#include <string>
#include <vector>

#include "src/platform/types.h"

inline constexpr u16 kNoShortcut = 0;
inline constexpr i16 kBarTop = 18;  // below the title strip
// A one-pixel frame with a shadow right and below.
inline constexpr u16 kDropDownFrame = 0x241;

struct MenuItem {
    u16 command = 0;
    u16 shortcut = kNoShortcut;  // a key value
    u8 enabled = 1;              // 0: drawn greyed, never highlighted, never chosen
    std::string text;            // label, optionally a TAB and the hint
};

struct DropDownMenu {
    Rect outerRect{};  // everything the open drop-down covers: saved and restored
    Rect innerRect{};  // the item area, inside the frame
    Rect titleRect{};  // the title's place in the bar
    std::vector<MenuItem> items;
    i16 rememberedItem = -1;  // last highlighted: the initial item next time
    i16 shortcutColumn = 0;   // from the labels to the hints; 0 without hints
};

// Sizes that follow from the bar font.
struct MenuMetrics {
    i16 margin = 4;
    i16 fontHeight = 0;
    i16 charWidth = 0;
    i16 barHeight = 0;
    i16 itemHeight = 0;
};

struct MenuBar {
    Rect rect{};
    void* font = nullptr;
    MenuMetrics metrics;
    i16 openMenu = -1;
    i16 highlightedItem = -1;
    u16 savedBits = 0;  // the screen under the open drop-down
    // Far memory set aside for savedBits, given up when far memory has no room of
    // its own: a drop-down whose screen is not saved would leave its pixels on the
    // view, and a commit would take them into the picture.
    void* spareBits = nullptr;
    std::vector<u16> titleShortcuts;
    std::vector<std::string> titles;
    std::vector<DropDownMenu> menus;
};

struct MenuState {
    MenuBar bar;
    u8 dropDownOpen = 0;
    u8 savedCaretState = 0;  // the caret's visibility when menu interaction began
    u8 caretSaved = 0;       // an interaction hid the caret and CloseMenus gives it back
};
extern MenuState menu;

// The open drop-down, or null.
DropDownMenu* OpenMenu();

// The metrics and the bar's rectangle for the bar font, which must be current.
// Leaves no drop-down open and no item highlighted in the record (draws nothing).
void ComputeMenuMetrics();

// The open drop-down's rectangles as shown: moved left when they would reach
// the right screen edge.
Rect PlacedInnerRect(const DropDownMenu& m);
Rect PlacedOuterRect(const DropDownMenu& m);
Rect ItemRect(i16 item);
// The item of the open drop-down under screen point (x, y), or -1.
i16 ItemAt(i16 x, i16 y);

void InvertTitle(i16 index);
// Sets aside room for the screen under the largest drop-down, unless it is.
void SetAsideDropDownRoom();
void OpenDropDown(i16 index);
void CloseDropDown();
// Highlights item k of the open drop-down; a disabled item or -1 removes the
// highlight.
void HighlightItem(i16 k);
void UnhighlightItem();

// The item to highlight when the open drop-down is entered from the keyboard or a
// tap: the remembered item if enabled, else the first enabled one, else -1.
i16 InitialItem();
// The next (step 1) or previous (step -1) enabled item from k, wrapping round; -1
// stays -1.
i16 StepEnabledItem(i16 k, int step);

// Menu interaction begins with a pen down on the bar or a title shortcut while
// nothing is open: the caret's visibility is kept and the caret hidden. Every
// close puts the kept visibility back.
void StartMenuInteraction();
void CloseMenus();
// Posts the menu-command event of item `item` of drop-down `index`.
void PostMenuCommand(i16 index, i16 item);
