// Little-endian fields of byte layouts in far memory (records the program and the
// platform both read by offset). Unaligned access is the rule: the event record
// keeps its pen coordinates at odd offsets.
#pragma once

#include <cstdint>
#include <cstring>

namespace dos {

inline std::uint16_t Peek16(const void* base, std::size_t offset) {
    const auto* p = static_cast<const std::uint8_t*>(base) + offset;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t PeekI16(const void* base, std::size_t offset) {
    return static_cast<std::int16_t>(Peek16(base, offset));
}

inline std::uint32_t Peek32(const void* base, std::size_t offset) {
    return Peek16(base, offset) | (std::uint32_t{Peek16(base, offset + 2)} << 16);
}

inline void Poke16(void* base, std::size_t offset, std::uint16_t value) {
    auto* p = static_cast<std::uint8_t*>(base) + offset;
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Poke32(void* base, std::size_t offset, std::uint32_t value) {
    Poke16(base, offset, static_cast<std::uint16_t>(value));
    Poke16(base, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace dos
