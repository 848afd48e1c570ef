// Turning the backend's raw input into events.
#pragma once

namespace stylink {

struct Platform;

// Asks the backend for one piece of input, if the input taken so far has all been
// taken in, and queues what it makes: pen events for the window under the pen
// (while the tip is down, the window it went down in), keys for the active window.
// While `tracking`, pen moves only move the pen: TrackPen reports them and they
// are never delivered as events; and only a queued touch or lift holds the next
// input back, so a key pressed during a stroke cannot stop the stroke from
// following the pen. Returns false when the backend had nothing.
bool PumpInput(Platform& platform, bool tracking = false);

}  // namespace stylink
