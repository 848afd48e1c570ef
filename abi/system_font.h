// The font the platform draws its own text in (window titles, button captions,
// message boxes, form texts that name no font of their own): resource 1001 of the
// program file, which the program loads as its default font too.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kSystemFont = 1001;
