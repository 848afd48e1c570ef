// The event queue and the pen as the platform knows it.
#pragma once

#include <cstdint>
#include <deque>

#include "host/stylink/event_record.h"

namespace stylink {

struct QueuedEvent {
    EventRecord record{};
    std::uint16_t window = 0;
    // Came from the backend's input (pen or key), as opposed to a posted or
    // platform-made event; the next input line waits until it is taken in.
    bool fromInput = false;
};

struct PenState {
    std::int16_t x = 0;  // screen coordinates
    std::int16_t y = 0;
    bool down = false;
    std::uint16_t captureWindow = 0;  // the window the tip went down in
};

struct EventState {
    std::deque<QueuedEvent> queue;
    std::uint16_t eventWindow = 0;  // window of the event fetched last
    PenState pen;
    int nullStreak = 0;  // null events returned in a row, for idle waiting
    int emptyLooks = 0;  // looks at the pen in a row that found no input
    // The last fetch gave the Esc of a signal that asks the program to end.
    bool endEscGiven = false;
    std::uint64_t deviceCallsSeen = 0;
    // The program read the clock since it last waited for input: something it
    // shows moves on the clock (the marquee), so its wait stays short.
    bool clockRead = false;
};

}  // namespace stylink
