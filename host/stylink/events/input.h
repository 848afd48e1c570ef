// Turning the backend's raw input into events.
#pragma once

#include <cstdint>

namespace stylink {

struct Platform;

// How long a program at rest waits for input. One that reads the clock between
// null events runs something on it (the marquee steps every 150 ms), so it looks
// again soon; one that does not has nothing to show until input comes, and looks
// only twice a second, so that an idle window costs next to nothing.
inline constexpr int kClockWaitMs = 50;
inline constexpr int kRestingWaitMs = 500;

// The wait for the program at rest now, which starts the next stretch of
// watching whether it reads the clock.
int RestingWait(Platform& platform);

// What the program is doing when the platform asks the backend for input.
enum class Asking : std::uint8_t {
    waiting,   // it has nothing to do until input comes (the idle point, a box)
    tracking,  // it follows the pen
    busy,      // it glances at input between device calls (a print job)
};

// Asks the backend for one piece of input, if the input taken so far has all been
// taken in, and queues what it makes: pen events for the window under the pen
// (while the tip is down, the window it went down in), keys for the active window.
// While `tracking`, pen moves only move the pen: TrackPen reports them and they
// are never delivered as events; and only a queued touch or lift holds the next
// input back, so a key pressed during a stroke cannot stop the stroke from
// following the pen. Returns false when the backend had nothing.
bool PumpInput(Platform& platform, Asking asking);

// Queues what closing the backend's window means: the Exit command, for the
// active window, so the program asks what Exit asks.
void QueueQuit(Platform& platform);

// One look at the pen while following it: takes the next input as PumpInput does
// while tracking; when the backend has had nothing for two looks in a row, waits
// for input or the next tracking tick, so a pen held still costs no CPU while a
// loop that runs on the clock (a held scroll arrow) still sees each tick.
void FollowPen(Platform& platform);

}  // namespace stylink
