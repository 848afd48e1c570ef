// A control of an open form: its record in far memory (the layout control
// modules read, below), whose segment is the control's handle, and what the
// platform keeps beside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stylink {

namespace control_record {
inline constexpr std::size_t kBytes = 64;
inline constexpr std::size_t kRect = 0;         // window coordinates
inline constexpr std::size_t kId = 8;
inline constexpr std::size_t kFrameStyle = 12;
inline constexpr std::size_t kWord14 = 14;      // the last argument of the tool button's drawing
inline constexpr std::size_t kMinimum = 16;
inline constexpr std::size_t kMaximum = 18;
inline constexpr std::size_t kValue = 20;       // buttons: 1 highlighted (chosen), 0 normal
inline constexpr std::size_t kEnabled = 22;     // byte
inline constexpr std::size_t kState = 23;       // byte: 0 not drawn yet, 0xFF hidden (modules)
inline constexpr std::size_t kCaption = 25;     // far char*, or 0:0
inline constexpr std::size_t kCaptionLength = 29;
inline constexpr std::size_t kPageStep = 35;
}  // namespace control_record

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
