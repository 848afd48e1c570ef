// Far memory. Blocks start at offset 0 of their segment.
#pragma once

#include "src/platform/binding.h"

inline void AllocMemory(u32 bytes, void** result, u16* error) { Call<op::AllocMemory>(bytes, result, error); }
inline void FreeMemory(void** block, u16* error) { Call<op::FreeMemory>(block, error); }
inline void FreeBlock(void* block, u16* error) { Call<op::FreeBlock>(block, error); }
