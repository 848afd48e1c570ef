// Events: the queue the program polls, posting, and following the pen.
#include <cstring>

#include "abi/bytes.h"
#include "abi/keys.h"
#include "host/bios/bios.h"
#include "host/dos/machine.h"
#include "host/dos/process.h"
#include "host/stylink/errors.h"
#include "host/stylink/events/input.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

namespace {

// After this many null events in a row with nothing else going on, the backend may
// wait for input, so a program at rest costs almost no CPU.
constexpr int kIdleAfterNullEvents = 2;

// The program is at rest: the event it fetched last was a null event and it has
// called no device since. A program that polls events between printer bytes is
// busy, never at rest.
bool AtRest(Platform& p) {
    const std::uint64_t deviceCalls = dos::Current().DeviceCalls();
    if (deviceCalls != p.events.deviceCallsSeen) {
        p.events.deviceCallsSeen = deviceCalls;
        p.events.nullStreak = 0;
    }
    return p.events.nullStreak > 0;
}

// Never waits for input: with nothing queued the program gets a null event (type 3)
// for the active window. Once it has fetched null events for a while without
// touching a device, the backend may wait a little.
std::uint16_t GetEvent(Platform& p, std::uint8_t* record, std::uint16_t* error) {
    p.events.emptyLooks = 0;
    *error = kOk;
    // A signal that asks the program to end is Esc to whatever loop fetches: a file
    // dialog or a print job ends as Esc ends it, and the main loop, which looks at
    // the signal after each fetch, ends the program. Every other fetch goes on as
    // usual, so a loop that takes events until none is left still ends.
    p.events.endEscGiven = dos::EndSignal() != 0 && !p.events.endEscGiven;
    if (p.events.endEscGiven) {
        std::memset(record, 0, kEventRecordSize);
        SetEventType(record, kKeyEvent);
        SetEventKey(record, kKeyEsc, 0);
        p.events.eventWindow = p.windows.active;
        return kKeyEvent;
    }
    const bool atRest = AtRest(p);
    if (p.events.queue.empty()) PumpInput(p, atRest ? Asking::waiting : Asking::busy);
    if (p.events.queue.empty()) {
        if (++p.events.nullStreak >= kIdleAfterNullEvents) {
            bios::PausePorts();
            bios::CutOffPortJobs();
            p.display.Idle(RestingWait(p));
        }
        // A print job glances at input before every byte: the null event is
        // written in place.
        std::memset(record, 0, kEventRecordSize);
        SetEventType(record, kNullEvent);
        p.events.eventWindow = p.windows.active;
        return kNullEvent;
    }
    p.events.nullStreak = 0;
    const QueuedEvent e = p.events.queue.front();
    p.events.queue.pop_front();
    std::memcpy(record, e.record.data(), e.record.size());
    p.events.eventWindow = e.window;
    return Type(e.record);
}

// The record comes back from GetEvent unchanged, for the window the current event
// belongs to.
void PostEvent(Platform& p, const std::uint8_t* record, std::uint16_t* error) {
    QueuedEvent e{.window = p.events.eventWindow};
    std::memcpy(e.record.data(), record, e.record.size());
    p.events.queue.push_back(e);
    *error = kOk;
}

std::uint16_t GetEventWindow(Platform& p) { return p.events.eventWindow; }

// The pen's state now, in the coordinates of the current event's window.
void TrackPen(Platform& p, std::int16_t* x, std::int16_t* y, std::uint8_t* down, std::uint16_t* error) {
    FollowPen(p);
    const PenState& pen = p.events.pen;
    const Point local = ScreenToWindow(p, p.events.eventWindow, {pen.x, pen.y});
    *x = local.x;
    *y = local.y;
    *down = pen.down ? 1 : 0;
    *error = kOk;
}

}  // namespace

void RegisterEventOps(OpTable& t) {
    t.Add<op::GetEvent>(GetEvent);
    t.Add<op::PostEvent>(PostEvent);
    t.Add<op::GetEventWindow>(GetEventWindow);
    t.Add<op::TrackPen>(TrackPen);
}

}  // namespace stylink
