// The event record: 32 bytes in which the platform delivers every input event
// (GetEvent) and in which the program and the control modules post events back
// (PostEvent). Packed and little-endian: the pen coordinates lie at odd offsets.
// Which words mean what depends on the type; the accessors are named for their
// meaning, several of them for the same word.
#pragma once

#include "host/dos/bytes.h"
#include "src/platform/types.h"

inline constexpr int kEventRecordSize = 32;

enum EventType : u16 {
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
inline constexpr std::size_t kState = 6;   // byte: pen moved: the tip is down; keys: acted on only when 0
inline constexpr std::size_t kKey = 7;     // character code, or scan code of a non-character key
inline constexpr std::size_t kX = 9;       // pen events: in the coordinates of the event's window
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

inline u16 EventTypeOf(const u8* e) { return dos::Peek16(e, event_record::kType); }
inline void SetEventType(u8* e, u16 type) { dos::Poke16(e, event_record::kType, type); }
inline u8 EventState(const u8* e) { return e[event_record::kState]; }
inline void SetEventState(u8* e, u8 state) { e[event_record::kState] = state; }

// Pen events.
inline i16 EventX(const u8* e) { return dos::PeekI16(e, event_record::kX); }
inline i16 EventY(const u8* e) { return dos::PeekI16(e, event_record::kY); }
inline void SetEventPoint(u8* e, i16 x, i16 y) {
    dos::Poke16(e, event_record::kX, static_cast<u16>(x));
    dos::Poke16(e, event_record::kY, static_cast<u16>(y));
}

// Key events.
inline u16 EventKey(const u8* e) { return dos::Peek16(e, event_record::kKey); }
inline u16 EventNonCharacter(const u8* e) { return dos::Peek16(e, event_record::kSubject); }
// The key as menu shortcuts name it: the key code + 256 x the non-character word.
inline u16 EventKeyValue(const u8* e) { return static_cast<u16>(EventKey(e) + 256 * EventNonCharacter(e)); }
inline void SetEventKey(u8* e, u16 code, u16 nonCharacter) {
    dos::Poke16(e, event_record::kKey, code);
    dos::Poke16(e, event_record::kSubject, nonCharacter);
}

// Window activation (type 5).
inline u16 ActivatedWindowOf(const u8* e) { return dos::Peek16(e, event_record::kSubject); }
inline u16 PreviousWindowOf(const u8* e) { return dos::Peek16(e, event_record::kPrevious); }

// Menu commands (type 7).
inline u16 MenuIndexOf(const u8* e) { return dos::Peek16(e, event_record::kSubject); }
inline u16 MenuItemOf(const u8* e) { return dos::Peek16(e, event_record::kPrevious); }
inline u16 MenuCommandOf(const u8* e) { return dos::Peek16(e, event_record::kValue); }
inline void SetMenuChoice(u8* e, u16 index, u16 item, u16 command) {
    dos::Poke16(e, event_record::kSubject, index);
    dos::Poke16(e, event_record::kPrevious, item);
    dos::Poke16(e, event_record::kValue, command);
}

// Controls and lists (types 8, 9, 10, 12, 15).
inline u16 EventControl(const u8* e) { return dos::Peek16(e, event_record::kSubject); }
inline void SetEventControl(u8* e, u16 id) { dos::Poke16(e, event_record::kSubject, id); }
// Type 8: non-zero for the second tap of a double tap on the control.
inline u16 ControlEventFlag(const u8* e) { return dos::Peek16(e, event_record::kValue); }
inline void SetControlEventFlag(u8* e, u16 flag) { dos::Poke16(e, event_record::kValue, flag); }
// Type 10: non-zero when an item was chosen.
inline u16 ListItemChosen(const u8* e) { return dos::Peek16(e, event_record::kValue); }

// Scroll bars (types 8, 9 and 15 from a scroll-bar module).
inline u16 ScrollPartOf(const u8* e) { return dos::Peek16(e, event_record::kPart); }
inline void SetScrollPart(u8* e, u16 part) { dos::Poke16(e, event_record::kPart, part); }
inline i16 ScrollOldValue(const u8* e) { return dos::PeekI16(e, event_record::kValue); }
inline i16 ScrollNewValue(const u8* e) { return dos::PeekI16(e, event_record::kNewValue); }
inline void SetScrollValues(u8* e, i16 oldValue, i16 newValue) {
    dos::Poke16(e, event_record::kValue, static_cast<u16>(oldValue));
    dos::Poke16(e, event_record::kNewValue, static_cast<u16>(newValue));
}
