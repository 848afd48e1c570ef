// The event record as the platform queues it: the 32 bytes of the program's
// event record (abi/event_record.h, whose types, offsets and accessors
// the platform uses as they are).
#pragma once

#include <array>
#include <cstdint>

#include "abi/event_record.h"

namespace stylink {

using EventRecord = std::array<std::uint8_t, kEventRecordSize>;

inline std::uint16_t Type(const EventRecord& e) { return EventTypeOf(e.data()); }

}  // namespace stylink
