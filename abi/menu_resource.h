// Menu resources: the menu bar or one drop-down menu, written by the resource
// builder and read by the program's menu builder. A count, then that many
// entries: a bar's are NUL-terminated titles, a drop-down's an item head followed
// by the NUL-terminated text (label and hint joined by a TAB).
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace menu_resource {
inline constexpr std::size_t kBytes = 2;  // the entries follow
struct Record {
    static constexpr std::size_t kBytes = menu_resource::kBytes;
};
inline constexpr layout::Field<Record, std::uint16_t, 0> kCount{};
}  // namespace menu_resource

namespace menu_item {
inline constexpr std::size_t kBytes = 4;  // the text follows
struct Record {
    static constexpr std::size_t kBytes = menu_item::kBytes;
};
inline constexpr layout::Field<Record, std::uint16_t, 0> kCommand{};
inline constexpr layout::Field<Record, std::uint16_t, 2> kShortcut{};  // a key value, 0 for none
}  // namespace menu_item
