// Far memory. Blocks start at offset 0 of their segment.
#pragma once

#include "src/platform/binding.h"

inline void AllocMemory(u32 bytes, void** result, u16* error) { Call(0xb5, bytes, result, error); }
inline void FreeMemory(void** block, u16* error) { Call(0xb6, block, error); }
inline void FreeBlock(void* block, u16* error) { Call(0x57, block, error); }
