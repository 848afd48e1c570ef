// A control of an open form: its record in far memory (the layout control
// modules read, control_record in abi/record_fields.h), whose segment is
// the control's handle, and what the platform keeps beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/record_fields.h"

namespace stylink {

// How the platform operates a control.
enum class ControlKind : std::uint8_t {
    PushButton,  // the platform's own button: caption, frame by style, highlight
    Choice,      // one of a group of choices in its window (the pen sizes)
    Module,      // drawn and operated by a code module
};

// The entry of a control module: message, control record, event record, error.
using ControlEntryFunction = std::uint8_t (*)(std::uint16_t, std::uint8_t*, std::uint8_t*, std::uint16_t*);

struct Control {
    std::uint16_t record = 0;  // segment of the record; the control's handle
    std::uint16_t id = 0;
    ControlKind kind = ControlKind::PushButton;
    std::uint16_t style = 0;
    std::uint16_t captionFont = 0;  // 0: the window's font
    ControlEntryFunction entry = nullptr;
};

}  // namespace stylink
