// The header in front of every code module (a type-1 resource): the program's
// module format, an "MZ" header with no relocations and the image right behind
// it. The image is a position-independent ELF shared object here; memory and
// image size carry the low 16 bits of its length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace module_header {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = module_header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::array<std::uint8_t, 2>, 0> kSignature{};  // "MZ"
inline constexpr Field<std::uint16_t, 2> kRelocations{};              // how many: always 0
inline constexpr Field<std::uint16_t, 4> kRelocationTable{};          // where the (empty) table lies
inline constexpr Field<std::uint16_t, 6> kImageOffset{};              // where the image starts: kBytes
inline constexpr Field<std::uint16_t, 8> kMemory{};
inline constexpr Field<std::uint16_t, 10> kImageSize{};

inline constexpr std::array<std::uint8_t, 2> kMz = {'M', 'Z'};
}  // namespace module_header
