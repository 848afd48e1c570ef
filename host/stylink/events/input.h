// Turning the backend's raw input into events.
#pragma once

#include <cstdint>

namespace stylink {

struct Platform;

// How long the platform lets the backend wait for input when nothing is going on
// (a program at rest, a message box, which nothing but input changes). Long
// enough that a resting program wakes only 20 times a second, short enough for
// what runs on the clock between events (the marquee steps every 150 ms).
inline constexpr int kIdleWaitMs = 50;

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
