// A list box of an open form: items, the selection and the first item shown. The
// record in far memory (whose segment is the list's handle) holds the list's
// rectangle and id; the items live here, on the platform's side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abi/record_fields.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

struct List {
    std::uint16_t record = 0;  // segment of the record; the list's handle
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t font = 0;
    std::vector<std::string> items;
    std::size_t selected = 0;  // 1-based; 0 = none
    std::size_t top = 0;       // index of the first item shown
};

// Items each ended by '|'; text after the last '|' is one more item.
void SetItems(List& list, std::string_view text);
// Selects item `index` (1-based; 0 or past the end selects none) and scrolls so
// that it is shown among `visibleRows`.
void Select(List& list, std::size_t index, std::size_t visibleRows);
// Scrolls by `rows` (negative: up), keeping the view inside the items.
void ScrollBy(List& list, long rows, std::size_t visibleRows);
// The 1-based index of the first item equal to `text`, or 0.
std::size_t Find(const List& list, std::string_view text);

// The list's keys: Up, Down, PgUp, PgDn, Home, End move the selection. Returns
// false for any other key, and when the selection stayed where it was.
bool ListKey(List& list, std::uint16_t key, bool nonCharacter, std::size_t visibleRows);

}  // namespace stylink
