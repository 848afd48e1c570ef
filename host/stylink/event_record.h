// The 32-byte event record the platform fills for every input event. Packed,
// little-endian; the pen coordinates lie at odd offsets.
#pragma once

#include <array>
#include <cstdint>

#include "host/dos/bytes.h"

namespace stylink {

using EventRecord = std::array<std::uint8_t, 32>;

enum EventType : std::uint16_t {
    kPenMoved = 0,
    kPenDown = 1,
    kPenUp = 2,
    kNullEvent = 3,
    kKey = 4,
    kActivate = 5,
    kMenuCommand = 7,
    kControlEvent = 8,
    kControlActivated = 9,
    kListChosen = 10,
    kListSelection = 12,
    kScrollTracking = 15,
};

namespace event {
inline constexpr std::size_t kType = 0;
inline constexpr std::size_t kState = 6;
inline constexpr std::size_t kKeyCode = 7;
inline constexpr std::size_t kX = 9;
inline constexpr std::size_t kY = 11;
inline constexpr std::size_t kWord17 = 17;
inline constexpr std::size_t kWord19 = 19;
inline constexpr std::size_t kWord21 = 21;
inline constexpr std::size_t kWord23 = 23;
inline constexpr std::size_t kWord25 = 25;
}  // namespace event

inline std::uint16_t Type(const EventRecord& e) { return dos::Peek16(e.data(), event::kType); }

}  // namespace stylink
