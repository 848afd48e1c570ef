// The resource container behind the executable image: a header, a directory of
// one entry per resource, then the data of every resource in directory order
// without gaps, the last one ending at the end of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace container_header {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = container_header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::array<std::uint8_t, 2>, 0> kSignature{};  // "RH"
inline constexpr Field<std::uint16_t, 2> kDirectoryBytes{};           // entries x directory_entry::kBytes
inline constexpr Field<std::uint16_t, 4> kCount{};
inline constexpr Field<std::uint16_t, 6> kFormat{};  // what it means is not settled: writers write 3

inline constexpr std::array<std::uint8_t, 2> kRh = {'R', 'H'};
}  // namespace container_header

namespace directory_entry {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = directory_entry::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kId{};
inline constexpr Field<std::uint16_t, 2> kType{};
inline constexpr Field<std::uint32_t, 4> kSize{};
inline constexpr Field<std::uint32_t, 8> kPosition{};  // from the start of the program file
}  // namespace directory_entry
