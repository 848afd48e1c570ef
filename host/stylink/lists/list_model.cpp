/*
 * Keeps a list's items, selection and scroll position consistent without drawing anything.
 * `selected` is 1-based with 0 for none, while `top` is a 0-based index, so the code converts
 * between them. The caller passes the number of visible rows, which is not stored in the list.
 */
#include <algorithm>

#include "abi/keys.h"
#include "host/stylink/lists/list.h"

namespace stylink {

namespace {

std::size_t LastTop(const List& list, std::size_t visibleRows) {
    return list.items.size() > visibleRows ? list.items.size() - visibleRows : 0;
}

}  // namespace

// "a||b|" gives "a", "" and "b"; empty text gives no items. `text` must not view the list's own
// items, which are cleared before it is read.
void SetItems(List& list, std::string_view text) {
    list.items.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('|');
        list.items.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    list.selected = 0;
    list.top = 0;
}

// Scrolls no further than needed: with 5 rows and `top` 0, item 8 is row 7, so `top` becomes 3 and
// rows 3 to 7 show.
void Select(List& list, std::size_t index, std::size_t visibleRows) {
    list.selected = index <= list.items.size() ? index : 0;
    if (list.selected == 0 || visibleRows == 0) return;
    const std::size_t row = list.selected - 1;
    if (row < list.top) list.top = row;
    if (row >= list.top + visibleRows) list.top = row + 1 - visibleRows;
}

void ScrollBy(List& list, long rows, std::size_t visibleRows) {
    // Signed arithmetic lets an upward scroll pass below 0 and be clamped, where an unsigned index
    // would wrap.
    const long top = std::clamp(static_cast<long>(list.top) + rows, 0L, static_cast<long>(LastTop(list, visibleRows)));
    list.top = static_cast<std::size_t>(top);
}

std::size_t Find(const List& list, std::string_view text) {
    const auto it = std::find(list.items.begin(), list.items.end(), text);
    return it == list.items.end() ? 0 : static_cast<std::size_t>(it - list.items.begin()) + 1;
}

bool ListKey(List& list, std::uint16_t key, bool nonCharacter, std::size_t visibleRows) {
    if (!nonCharacter || list.items.empty()) return false;
    const long count = static_cast<long>(list.items.size());
    // A page is one row less than the view, so one row stays in sight, but at least 1 so that the
    // key still moves.
    const long page = std::max<long>(1, static_cast<long>(visibleRows) - 1);
    const long current = static_cast<long>(list.selected);  // 0 = none: Down goes to the first
    long next = current;
    switch (key) {
        case kScanUp: next = current - 1; break;
        case kScanDown: next = current + 1; break;
        case kScanPageUp: next = current - page; break;
        case kScanPageDown: next = current + page; break;
        case kScanHome: next = 1; break;
        case kScanEnd: next = count; break;
        default: return false;
    }
    // From no selection, Up gives -1 and lands on item 1.
    next = std::clamp(next, 1L, count);
    if (next == current) return false;
    Select(list, static_cast<std::size_t>(next), visibleRows);
    return true;
}

}  // namespace stylink
