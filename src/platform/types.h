// The program's basic types.
#pragma once

#include <cstdint>

#include "abi/rect.h"  // Rect, as the platform reads it

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using i16 = std::int16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;
