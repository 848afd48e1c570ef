// The event record: 32 bytes in which the platform delivers every input event
// (GetEvent) and in which the program and the control modules post events back
// (PostEvent). Packed and little-endian: the pen coordinates lie at odd offsets.
// Which words mean what depends on the type; the accessors are named for their
// meaning, several of them for the same word. The program, the control modules
// and the platform all use this header, so it depends on nothing of either side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/bytes.h"

inline constexpr int kEventRecordSize = 32;

enum EventType : std::uint16_t {
    kPenMoved = 0,
    kPenDown = 1,
    kPenUp = 2,
    kNullEvent = 3,  // nothing queued: the platform never waits for input
    kKeyEvent = 4,
    kWindowActivated = 5,
    kMenuCommandEvent = 7,
    kControlEvent = 8,      // a control was pressed; a scroll bar's tracking starts
    kControlActivated = 9,  // a button released inside; a scroll bar's value chosen
    kListChosen = 10,
    kListSelectionChanged = 12,
    kScrollTracking = 15,  // a scroll bar's value changed while the pen is down
};

namespace event_record {
inline constexpr std::size_t kType = 0;
inline constexpr std::size_t kState = 6;  // byte: pen moved: the tip is down; keys: acted on only when 0
inline constexpr std::size_t kKey = 7;    // character code, or scan code of a non-character key
inline constexpr std::size_t kX = 9;      // pen events: in the coordinates of the event's window
inline constexpr std::size_t kY = 11;
inline constexpr std::size_t kSubject = 17;   // control or list id; window made active; menu index;
                                              // keys: 1 for a non-character key
inline constexpr std::size_t kPrevious = 19;  // window active before; menu item index
inline constexpr std::size_t kValue = 21;     // menu command; control event flag; list item chosen;
                                              // a scroll bar's previous value
inline constexpr std::size_t kPart = 23;      // the scroll-bar part pressed
inline constexpr std::size_t kNewValue = 25;  // a scroll bar's new value
// A scroll bar posts copies of the event it was handed: this many bytes of it.
inline constexpr std::size_t kCopiedBytes = 29;
}  // namespace event_record

inline std::uint16_t EventTypeOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kType); }
inline void SetEventType(std::uint8_t* e, std::uint16_t type) { dos::Poke16(e, event_record::kType, type); }
inline std::uint8_t EventStateOf(const std::uint8_t* e) { return e[event_record::kState]; }
inline void SetEventState(std::uint8_t* e, std::uint8_t state) { e[event_record::kState] = state; }

// Pen events.
inline std::int16_t EventX(const std::uint8_t* e) { return dos::PeekI16(e, event_record::kX); }
inline std::int16_t EventY(const std::uint8_t* e) { return dos::PeekI16(e, event_record::kY); }
inline void SetEventPoint(std::uint8_t* e, std::int16_t x, std::int16_t y) {
    dos::Poke16(e, event_record::kX, static_cast<std::uint16_t>(x));
    dos::Poke16(e, event_record::kY, static_cast<std::uint16_t>(y));
}

// Key events.
inline std::uint16_t EventKey(const std::uint8_t* e) { return dos::Peek16(e, event_record::kKey); }
inline std::uint16_t EventNonCharacter(const std::uint8_t* e) { return dos::Peek16(e, event_record::kSubject); }
// The key as menu shortcuts name it: the key code + 256 x the non-character word.
inline std::uint16_t EventKeyValue(const std::uint8_t* e) {
    return static_cast<std::uint16_t>(EventKey(e) + 256 * EventNonCharacter(e));
}
inline void SetEventKey(std::uint8_t* e, std::uint16_t code, std::uint16_t nonCharacter) {
    dos::Poke16(e, event_record::kKey, code);
    dos::Poke16(e, event_record::kSubject, nonCharacter);
}

// Window activation (type 5).
inline std::uint16_t ActivatedWindowOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kSubject); }
inline std::uint16_t PreviousWindowOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kPrevious); }
inline void SetWindowActivation(std::uint8_t* e, std::uint16_t window, std::uint16_t previous) {
    dos::Poke16(e, event_record::kSubject, window);
    dos::Poke16(e, event_record::kPrevious, previous);
}

// Menu commands (type 7).
inline std::uint16_t MenuIndexOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kSubject); }
inline std::uint16_t MenuItemOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kPrevious); }
inline std::uint16_t MenuCommandOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kValue); }
inline void SetMenuChoice(std::uint8_t* e, std::uint16_t index, std::uint16_t item, std::uint16_t command) {
    dos::Poke16(e, event_record::kSubject, index);
    dos::Poke16(e, event_record::kPrevious, item);
    dos::Poke16(e, event_record::kValue, command);
}

// Controls and lists (types 8, 9, 10, 12, 15).
inline std::uint16_t EventControl(const std::uint8_t* e) { return dos::Peek16(e, event_record::kSubject); }
inline void SetEventControl(std::uint8_t* e, std::uint16_t id) { dos::Poke16(e, event_record::kSubject, id); }
// Type 8: non-zero for the second tap of a double tap on the control.
inline std::uint16_t ControlEventFlag(const std::uint8_t* e) { return dos::Peek16(e, event_record::kValue); }
inline void SetControlEventFlag(std::uint8_t* e, std::uint16_t flag) { dos::Poke16(e, event_record::kValue, flag); }
// Type 10: non-zero when an item was chosen.
inline std::uint16_t ListItemChosen(const std::uint8_t* e) { return dos::Peek16(e, event_record::kValue); }

// Scroll bars (types 8, 9 and 15 from a scroll-bar module).
inline std::uint16_t ScrollPartOf(const std::uint8_t* e) { return dos::Peek16(e, event_record::kPart); }
inline void SetScrollPart(std::uint8_t* e, std::uint16_t part) { dos::Poke16(e, event_record::kPart, part); }
inline std::int16_t ScrollOldValue(const std::uint8_t* e) { return dos::PeekI16(e, event_record::kValue); }
inline std::int16_t ScrollNewValue(const std::uint8_t* e) { return dos::PeekI16(e, event_record::kNewValue); }
inline void SetScrollValues(std::uint8_t* e, std::int16_t oldValue, std::int16_t newValue) {
    dos::Poke16(e, event_record::kValue, static_cast<std::uint16_t>(oldValue));
    dos::Poke16(e, event_record::kNewValue, static_cast<std::uint16_t>(newValue));
}
