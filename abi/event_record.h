// The event record: 32 bytes in which the platform delivers every input event
// (GetEvent) and in which the program and the control modules post events back
// (PostEvent). Packed and little-endian: the pen coordinates lie at odd offsets.
// Which words mean what depends on the type; the accessors are named for their
// meaning, several of them for the same word. The program, the control modules
// and the platform all use this header, so it depends on nothing of either side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/field.h"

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
struct Record {
    static constexpr std::size_t kBytes = 32;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kType{};
inline constexpr Field<std::uint8_t, 6> kState{};  // pen moved: the tip is down; keys: acted on only when 0
inline constexpr Field<std::uint16_t, 7> kKey{};   // character code, or scan code of a non-character key
inline constexpr Field<std::int16_t, 9> kX{};      // pen events: in the coordinates of the event's window
inline constexpr Field<std::int16_t, 11> kY{};
inline constexpr Field<std::uint16_t, 17> kSubject{};   // control or list id; window made active; menu index;
                                                        // keys: 1 for a non-character key
inline constexpr Field<std::uint16_t, 19> kPrevious{};  // window active before; menu item index
inline constexpr Field<std::uint16_t, 21> kValue{};     // menu command; control event flag; list item chosen;
inline constexpr Field<std::int16_t, 21> kOldValue{};   // ... or a scroll bar's previous value
inline constexpr Field<std::uint16_t, 23> kPart{};      // the scroll-bar part pressed
inline constexpr Field<std::int16_t, 25> kNewValue{};   // a scroll bar's new value
// A scroll bar posts copies of the event it was handed: this many bytes of it.
inline constexpr std::size_t kCopiedBytes = 29;
static_assert(kCopiedBytes <= Record::kBytes);
}  // namespace event_record

inline constexpr int kEventRecordSize = event_record::Record::kBytes;

inline std::uint16_t EventTypeOf(const std::uint8_t* e) { return event_record::kType.Get(e); }
inline void SetEventType(std::uint8_t* e, std::uint16_t type) { event_record::kType.Set(e, type); }
inline std::uint8_t EventStateOf(const std::uint8_t* e) { return event_record::kState.Get(e); }
inline void SetEventState(std::uint8_t* e, std::uint8_t state) { event_record::kState.Set(e, state); }

// Pen events.
inline std::int16_t EventX(const std::uint8_t* e) { return event_record::kX.Get(e); }
inline std::int16_t EventY(const std::uint8_t* e) { return event_record::kY.Get(e); }
inline void SetEventPoint(std::uint8_t* e, std::int16_t x, std::int16_t y) {
    event_record::kX.Set(e, x);
    event_record::kY.Set(e, y);
}

// Key events.
inline std::uint16_t EventKey(const std::uint8_t* e) { return event_record::kKey.Get(e); }
inline std::uint16_t EventNonCharacter(const std::uint8_t* e) { return event_record::kSubject.Get(e); }
// The key as menu shortcuts name it: the key code + 256 x the non-character word.
inline std::uint16_t EventKeyValue(const std::uint8_t* e) {
    return static_cast<std::uint16_t>(EventKey(e) + 256 * EventNonCharacter(e));
}
inline void SetEventKey(std::uint8_t* e, std::uint16_t code, std::uint16_t nonCharacter) {
    event_record::kKey.Set(e, code);
    event_record::kSubject.Set(e, nonCharacter);
}

// Window activation (type 5).
inline std::uint16_t ActivatedWindowOf(const std::uint8_t* e) { return event_record::kSubject.Get(e); }
inline std::uint16_t PreviousWindowOf(const std::uint8_t* e) { return event_record::kPrevious.Get(e); }
inline void SetWindowActivation(std::uint8_t* e, std::uint16_t window, std::uint16_t previous) {
    event_record::kSubject.Set(e, window);
    event_record::kPrevious.Set(e, previous);
}

// Menu commands (type 7).
inline std::uint16_t MenuIndexOf(const std::uint8_t* e) { return event_record::kSubject.Get(e); }
inline std::uint16_t MenuItemOf(const std::uint8_t* e) { return event_record::kPrevious.Get(e); }
inline std::uint16_t MenuCommandOf(const std::uint8_t* e) { return event_record::kValue.Get(e); }
inline void SetMenuChoice(std::uint8_t* e, std::uint16_t index, std::uint16_t item, std::uint16_t command) {
    event_record::kSubject.Set(e, index);
    event_record::kPrevious.Set(e, item);
    event_record::kValue.Set(e, command);
}

// Controls and lists (types 8, 9, 10, 12, 15).
inline std::uint16_t EventControl(const std::uint8_t* e) { return event_record::kSubject.Get(e); }
inline void SetEventControl(std::uint8_t* e, std::uint16_t id) { event_record::kSubject.Set(e, id); }
// Type 8: non-zero for the second tap of a double tap on the control.
inline std::uint16_t ControlEventFlag(const std::uint8_t* e) { return event_record::kValue.Get(e); }
inline void SetControlEventFlag(std::uint8_t* e, std::uint16_t flag) { event_record::kValue.Set(e, flag); }
// Type 10: non-zero when an item was chosen.
inline std::uint16_t ListItemChosen(const std::uint8_t* e) { return event_record::kValue.Get(e); }

// Scroll bars (types 8, 9 and 15 from a scroll-bar module).
inline std::uint16_t ScrollPartOf(const std::uint8_t* e) { return event_record::kPart.Get(e); }
inline void SetScrollPart(std::uint8_t* e, std::uint16_t part) { event_record::kPart.Set(e, part); }
inline std::int16_t ScrollOldValue(const std::uint8_t* e) { return event_record::kOldValue.Get(e); }
inline std::int16_t ScrollNewValue(const std::uint8_t* e) { return event_record::kNewValue.Get(e); }
inline void SetScrollValues(std::uint8_t* e, std::int16_t oldValue, std::int16_t newValue) {
    event_record::kOldValue.Set(e, oldValue);
    event_record::kNewValue.Set(e, newValue);
}
