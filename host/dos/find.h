// Find first and find next (int 21h 4Eh, 4Fh) over the caller's disk transfer
// area. The area is the DOS one: 21 bytes of the search's own (here the id of the
// search under way), then what was found.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

inline constexpr std::size_t kTransferAreaBytes = 43;
inline constexpr std::size_t kFoundAttributes = 21;  // u8
inline constexpr std::size_t kFoundTime = 22;        // u16, DOS packed
inline constexpr std::size_t kFoundDate = 24;        // u16
inline constexpr std::size_t kFoundSize = 26;        // u32
inline constexpr std::size_t kFoundName = 30;        // 13 bytes, NUL-terminated 8.3 name

// Set and get the disk transfer area (1Ah, 2Fh). The caller owns it; it must hold
// kTransferAreaBytes.
void SetTransferArea(std::uint8_t* area);
std::uint8_t* GetTransferArea();

// Looks for the entries of the pattern's directory whose names match its last
// name (wildcards '*' and '?', see MatchesPattern). Files come always; hidden,
// system and directory entries only when `attributes` asks for them. Below a
// root, "." and ".." come first. Fails with 3 for a directory that cannot be
// listed and 18 (no more files) when nothing matches.
std::uint16_t FindFirst(const char* pattern, std::uint16_t attributes);
// The next entry of the search in the transfer area; 18 at the end.
std::uint16_t FindNext();

}  // namespace dos
