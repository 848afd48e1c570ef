#include "host/stylink/events/input.h"

#include <algorithm>

#include "abi/bytes.h"
#include "abi/commands.h"
#include "host/dos/machine.h"
#include "host/dos/process.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

namespace {

// Short enough that a loop on the clock is seen within half a display frame,
// long enough that a pen held still wakes the program only 125 times a second.
constexpr int kTrackingTickMs = 8;

// Exit's command code: closing the backend's window asks the question Exit asks.

void QueuePen(Platform& p, EventType type, const display::Input& in) {
    PenState& pen = p.events.pen;
    pen.x = in.x;
    pen.y = in.y;
    if (type == kPenDown) {
        pen.down = true;
        pen.captureWindow = WindowAt(p, in.x, in.y);
    }
    const std::uint16_t window = pen.down ? pen.captureWindow : WindowAt(p, in.x, in.y);
    if (type == kPenUp) pen.down = false;

    QueuedEvent e{.window = window, .fromInput = true};
    const Point local = ScreenToWindow(p, window, {in.x, in.y});
    SetEventType(e.record.data(), type);
    SetEventState(e.record.data(), pen.down ? 1 : 0);
    SetEventPoint(e.record.data(), static_cast<std::int16_t>(local.x), static_cast<std::int16_t>(local.y));
    p.events.queue.push_back(e);
}

void QueueKey(Platform& p, const display::Input& in) {
    QueuedEvent e{.window = p.windows.active, .fromInput = true};
    SetEventType(e.record.data(), kKeyEvent);
    SetEventKey(e.record.data(), in.key, in.nonCharacter ? 1 : 0);
    p.events.queue.push_back(e);
}

// Input events the program has not fetched yet hold the next input back; while
// tracking, only touches and lifts do, which TrackPen has reported already.
bool InputPending(const Platform& platform, bool tracking) {
    const auto& q = platform.events.queue;
    return std::any_of(q.begin(), q.end(), [tracking](const QueuedEvent& e) {
        if (!e.fromInput) return false;
        const std::uint16_t type = Type(e.record);
        return !tracking || type == kPenDown || type == kPenUp;
    });
}

}  // namespace

void QueueQuit(Platform& p) {
    QueuedEvent e{.window = p.windows.active, .fromInput = true};
    SetEventType(e.record.data(), kMenuCommandEvent);
    SetMenuChoice(e.record.data(), 0, 0, kExitCommand);
    p.events.queue.push_back(e);
}

bool PumpInput(Platform& p, Asking asking) {
    const bool tracking = asking == Asking::tracking;
    if (InputPending(p, tracking)) return false;
    const auto in =
        asking == Asking::busy ? p.display.PollBetweenDeviceCalls(dos::Current().BytesSent()) : p.display.Poll();
    if (!in) return false;
    switch (in->kind) {
        case display::InputKind::PenDown: QueuePen(p, kPenDown, *in); break;
        case display::InputKind::PenMove:
            if (tracking) {
                p.events.pen.x = in->x;
                p.events.pen.y = in->y;
            } else {
                QueuePen(p, kPenMoved, *in);
            }
            break;
        case display::InputKind::PenUp: QueuePen(p, kPenUp, *in); break;
        case display::InputKind::Key: QueueKey(p, *in); break;
        case display::InputKind::Quit: QueueQuit(p); break;
    }
    return true;
}

int RestingWait(Platform& p) {
    const bool clockRead = p.events.clockRead;
    p.events.clockRead = false;
    return clockRead ? kClockWaitMs : kRestingWaitMs;
}

void FollowPen(Platform& p) {
    // A signal that asks the program to end lifts the pen: the tool's action ends
    // as at a lift, and the main loop, reached next, keeps the picture and ends.
    if (dos::EndSignal() != 0 && p.events.pen.down) {
        QueuePen(p, kPenUp, {.kind = display::InputKind::PenUp, .x = p.events.pen.x, .y = p.events.pen.y});
        return;
    }
    if (PumpInput(p, Asking::tracking)) {
        p.events.emptyLooks = 0;
        return;
    }
    if (++p.events.emptyLooks >= 2) p.display.Idle(kTrackingTickMs);
}

}  // namespace stylink
