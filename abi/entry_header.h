// The platform's entry header: the 16-byte block in far memory whose address H
// the platform, made resident, stores in the first free vector of 0x60..0x67.
// The program finds the platform by the signature at H + 4 and calls it through
// the far entry point at H + 2, a word naming the host callback that runs the
// call (host/dos CallFar). The platform writes the header and the program reads
// it with the two functions below, so its layout lives here only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "abi/field.h"

namespace entry_header {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = entry_header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 2> kEntry{};                     // the far entry point
inline constexpr Field<std::array<std::uint8_t, 12>, 4> kSignature{};  // length byte 11, then the name

inline constexpr std::array<std::uint8_t, 12> kPlatformSignature = {11,  'S', 't', 'y', 'l', 'o',
                                                                    'r', 'a', ' ', 'A', 'P', 'I'};
}  // namespace entry_header

// Fills the header at `h` (entry_header::kBytes): the entry point runs `callback`.
inline void WriteEntryHeader(std::uint8_t* h, std::uint16_t callback) {
    std::memset(h, 0, entry_header::kBytes);
    entry_header::kEntry.Set(h, callback);
    entry_header::kSignature.Set(h, entry_header::kPlatformSignature);
}

// The far entry point of the platform whose header is at `h`, or null when `h`
// holds no platform's signature.
inline const std::uint8_t* PlatformEntry(const std::uint8_t* h) {
    if (h == nullptr || entry_header::kSignature.Get(h) != entry_header::kPlatformSignature) return nullptr;
    return entry_header::kEntry.At(h);
}
