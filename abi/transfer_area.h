// The disk transfer area that find first and find next (int 21h 4Eh, 4Fh) fill:
// the DOS layout, 21 bytes of the search's own, then the entry found. The caller
// owns it; the file-selection module lists directories through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace transfer_area {
inline constexpr std::size_t kBytes = 43;
struct Record {
    static constexpr std::size_t kBytes = transfer_area::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint32_t, 0> kSearch{};  // which search is under way; 0 when it ended
inline constexpr Field<std::uint8_t, 21> kAttributes{};
inline constexpr Field<std::uint16_t, 22> kTime{};  // DOS packed
inline constexpr Field<std::uint16_t, 24> kDate{};
inline constexpr Field<std::uint32_t, 26> kSize{};
inline constexpr Field<std::array<std::uint8_t, 13>, 30> kName{};  // NUL-terminated 8.3 name
}  // namespace transfer_area
