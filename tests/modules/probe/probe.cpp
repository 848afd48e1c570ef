// A small control module for the tests of module loading and of the platform's
// calls into control modules. It reaches the platform through its own copy of the
// binding, as the shipped modules do.
#include "src/platform/binding.h"
#include "src/platform/events.h"
#include "src/platform/records.h"

namespace {

constexpr u16 kMessageDraw = 0;
constexpr u16 kMessageEvent = 3;

}  // namespace

// Draw: marks the control record as drawn (state byte = 1 + value). Event: a pen
// down becomes a type-9 event for the control, posted through the platform.
extern "C" __attribute__((visibility("default"))) u8 ControlEntry(u16 message, u8* control, u8* event, u16* error) {
    *error = 0;
    if (message == kMessageDraw) {
        SetControlState(control, static_cast<u8>(1 + ControlValue(control)));
        return 1;
    }
    if (message == kMessageEvent && EventTypeOf(event) == kPenDown) {
        AttachToPlatform();
        u8 posted[kEventRecordSize] = {};
        SetEventType(posted, kControlActivated);
        SetEventControl(posted, ControlId(control));
        PostEvent(posted, error);
        return 1;
    }
    return 0;
}
