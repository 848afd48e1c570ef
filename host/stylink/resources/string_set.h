// "SS" string sets (laid out in abi/string_set.h): written by the resource
// builder, read by the platform, each through these functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"

namespace resfile {

// The set holding `strings` in order. Fails when a string holds a NUL or the set
// would pass 64 KiB.
Result<std::vector<std::uint8_t>> WriteStringSet(std::span<const std::string> strings);

// The size of the set at the start of `bytes` as its last offset records it, after
// checking signature, count and offsets against `bytes`; kErrInvalidData otherwise.
Result<std::size_t> StringSetSize(std::span<const std::uint8_t> bytes);

// String `index` (1..N) of the set at the start of `bytes`, without its NUL.
// Fails (kErrInvalidData) for a damaged set, an index outside 1..N, or a string
// that is not NUL-terminated inside its slot.
Result<std::string_view> StringAt(std::span<const std::uint8_t> bytes, std::uint16_t index);

}  // namespace resfile
