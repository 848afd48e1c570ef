// "SS" string sets, a resource of their own (type 3) and embedded in every form:
// the header, then count + 1 words, the offsets of the strings from the start of
// the set (the last is the size of the whole set), then the NUL-terminated
// strings in order. Strings are numbered from 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace string_set_header {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = string_set_header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::array<std::uint8_t, 2>, 0> kSignature{};  // "SS"
inline constexpr Field<std::uint16_t, 2> kCount{};                    // then 12 reserved bytes

inline constexpr std::array<std::uint8_t, 2> kSs = {'S', 'S'};
}  // namespace string_set_header

// Word `i` (0..count) of the offset table of the set at `set`.
inline std::uint16_t StringOffset(const std::uint8_t* set, std::size_t i) {
    return layout::Codec<std::uint16_t>::Load(set + string_set_header::kBytes + 2 * i);
}
inline void SetStringOffset(std::uint8_t* set, std::size_t i, std::uint16_t offset) {
    layout::Codec<std::uint16_t>::Store(set + string_set_header::kBytes + 2 * i, offset);
}
