// Fonts for the text tests: the program file's font resources, and small fonts
// made on the spot and put into far memory as LoadResource would.
#pragma once

#include <cstdint>
#include <vector>

#include "host/stylink/text/fnt.h"

namespace test {

// Opens the built program file as the resource file and loads resource `id`.
void* FontResource(std::uint16_t id);

// A copy of `bytes` in a far-memory block of its own.
void* InFarMemory(const std::vector<std::uint8_t>& bytes);

// "Tiny": 3 pixels high, 'A' (3 wide) and 'B' (2 wide), default character 'A'.
//   A: .#.   B: ##
//      #.#      #.
//      ###      ##
fnt::Face TinyFace();
void* TinyFont();

}  // namespace test
