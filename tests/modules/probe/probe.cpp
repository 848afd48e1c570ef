// A small control module for the tests of module loading and of the platform's
// calls into control modules. It reaches the platform through its own copy of the
// binding, as the shipped modules do.
#include "host/dos/bytes.h"
#include "src/platform/binding.h"
#include "src/platform/events.h"

namespace {

constexpr u16 kMessageDraw = 0;
constexpr u16 kMessageEvent = 3;
constexpr u16 kPenDown = 1;
constexpr u16 kControlActivated = 9;

}  // namespace

// Draw: marks the control record as drawn (state byte = 1 + value). Event: a pen
// down becomes a type-9 event for the control, posted through the platform.
extern "C" __attribute__((visibility("default"))) u8 ControlEntry(u16 message, u8* control, u8* event,
                                                                   u16* error) {
    *error = 0;
    if (message == kMessageDraw) {
        control[23] = static_cast<u8>(1 + dos::Peek16(control, 20));
        return 1;
    }
    if (message == kMessageEvent && dos::Peek16(event, 0) == kPenDown) {
        AttachToPlatform();
        u8 posted[kEventRecordSize] = {};
        dos::Poke16(posted, 0, kControlActivated);
        dos::Poke16(posted, 17, dos::Peek16(control, 8));
        PostEvent(posted, error);
        return 1;
    }
    return 0;
}
