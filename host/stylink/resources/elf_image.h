// Where the executable image of the program file ends: the container begins
// right behind it. The end is what the ELF headers themselves record (the larger
// of the section header table's end and the last segment's end in the file), so
// anything appended to the file does not move it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "host/result.h"

namespace resfile {

// Reads `into.size()` bytes at `offset` of the file; false when the file is
// shorter or cannot be read.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> into)>;

// The end of the 64-bit little-endian ELF image in a file of `fileBytes` bytes.
// Fails (kErrBadResourceFile) for anything else or for headers that point past
// the end of the file.
Result<std::uint64_t> ElfImageEnd(const ReadAt& read, std::uint64_t fileBytes);

// Where a section lies in the file.
struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The extent of the section called `name` with contents in the file; nothing
// when there is none. Fails as ElfImageEnd does, or for section headers or a
// section name table that do not lie inside the file.
Result<std::optional<Extent>> ElfSection(const ReadAt& read, std::uint64_t fileBytes, std::string_view name);

// ReadAt over bytes already in memory.
ReadAt ReadFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace resfile
