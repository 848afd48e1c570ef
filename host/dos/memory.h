// DOS memory services and far pointers over the installed machine's arena.
// A far pointer in C++ is an ordinary host pointer; these convert between pointers
// into the arena and segments.
#pragma once

#include <cstdint>
#include <vector>

#include "host/dos/arena.h"

namespace dos {

// Allocates `bytes` of far memory. Returns the block's segment, or 0 with
// *error = 8 (insufficient memory).
Segment AllocMemory(std::uint32_t bytes, std::uint16_t* error);
// Frees the block starting at `segment`; *error = 9 when it is not a live block.
void FreeMemory(Segment segment, std::uint16_t* error);

// Takes all free far memory but one run of `leave` bytes, for a test of what the
// program does when it runs out: the blocks it returns are the caller's to free.
std::vector<Segment> TakeFreeMemory(std::uint32_t leave);

std::uint8_t* FarPointer(Segment segment);
// The segment of a paragraph-aligned pointer into far memory; 0 when it is none.
Segment SegmentOf(const void* pointer);
bool IsFarMemory(const void* pointer);

}  // namespace dos
