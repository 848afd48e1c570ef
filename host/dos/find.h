// Find first and find next (int 21h 4Eh, 4Fh) over the caller's disk transfer
// area (abi/transfer_area.h lays it out).
#pragma once

#include <cstdint>

#include "abi/transfer_area.h"

namespace dos {

// Set and get the disk transfer area (1Ah, 2Fh). The caller owns it; it must hold
// transfer_area::kBytes.
void SetTransferArea(std::uint8_t* area);
std::uint8_t* GetTransferArea();

// Looks for the entries of the pattern's directory whose names match its last
// name (wildcards '*' and '?', see MatchesPattern). Files come always; hidden,
// system and directory entries only when `attributes` asks for them. Below a
// root, "." and ".." come first. Fails with 3 for a directory that cannot be
// listed and 18 (no more files) when nothing matches. A find that asks for
// directories keeps what it read for the find after it (kept_listing.h). Each
// entry is reported as it is when it is reported, or, where that find after it
// reports what the kept listing read, as it was when that find began.
std::uint16_t FindFirst(const char* pattern, std::uint16_t attributes);
// The next entry of the search in the transfer area; 18 at the end.
std::uint16_t FindNext();

}  // namespace dos
