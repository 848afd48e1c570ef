// The byte layout of a form resource (type 6), shared by the resource builder that
// writes forms and the platform that reads them. Rectangles are the form's own in
// screen coordinates, its parts' relative to the form. A far pointer inside a form
// is stored as (offset from the start of the resource, kUnloadedSegment) and
// becomes the loaded copy's address on loading; a missing list is count 0, 0:0.
//
// The header is followed by the lists in the order fields, controls, texts,
// lists, pictures, then the form's "SS" string set. Strings are numbered from 1;
// string 0 is none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace form_layout {

inline constexpr std::uint16_t kUnloadedSegment = 0xFFFF;

// A word that every record of its kind carries with the same value. The platform
// keeps these words and reads none of them; the builder writes them. One that
// would lie outside its record does not compile.
template <class Record>
struct FixedWord {
    consteval FixedWord(std::size_t offset, std::uint16_t value) : offset_(offset), value_(value) {
        if (offset + 2 > Record::kBytes) throw "a fixed word lies outside its record";
    }
    void Put(std::uint8_t* record) const { layout::Codec<std::uint16_t>::Store(record + offset_, value_); }

private:
    std::size_t offset_;
    std::uint16_t value_;
};

namespace header {
inline constexpr std::size_t kBytes = 80;
struct Record {
    static constexpr std::size_t kBytes = header::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

// The lists, in the order of their counts and of their pointers.
enum List : std::size_t { kFieldList, kControlList, kTextList, kListList, kPictureList, kListKinds };

inline constexpr Field<Rect, 0> kRect{};
inline constexpr Field<std::array<std::uint16_t, kListKinds>, 10> kCounts{};
// The lists' far pointers, then the string set's.
inline constexpr std::size_t kStringSet = kListKinds;
inline constexpr Field<std::array<layout::FarPointer, kListKinds + 1>, 20> kPointers{};
inline constexpr Field<std::uint8_t, 49> kFramed{};  // 1 in every form but the canvas window
inline constexpr Field<std::uint16_t, 60> kStyle{};
inline constexpr Field<std::uint16_t, 62> kTitleFont{};
inline constexpr Field<std::uint16_t, 64> kFieldFont{};
inline constexpr Field<std::uint16_t, 68> kHasTitle{};  // 1: string 1 is the window's title
}  // namespace header

namespace field {
inline constexpr std::size_t kBytes = 71;
struct Record {
    static constexpr std::size_t kBytes = field::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kNumeric{};  // 1 in the number fields of "Canvas Size"; not read
inline constexpr Field<std::uint16_t, 12> kId{};
inline constexpr Field<Rect, 14> kRect{};
inline constexpr Field<std::uint16_t, 22> kFieldStyle{};  // 1, or 0x8000 for the file dialog's directory line; not read
inline constexpr Field<std::uint16_t, 24> kMaxLength{};   // characters; 0 = as many as the box shows
inline constexpr Field<std::uint8_t, 33> kEditable{};     // 1: the user edits it; 0: the program only shows it
inline constexpr Field<std::uint8_t, 34> kTextStyle{};    // 2 in the file dialog, 0 in "Canvas Size"; not read
inline constexpr Field<std::uint16_t, 43> kFont{};
inline constexpr FixedWord<Record> kFixed[] = {{63, 1}, {65, 1}};
}  // namespace field

namespace control {
inline constexpr std::size_t kBytes = 51;
struct Record {
    static constexpr std::size_t kBytes = control::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kCaption{};  // string number
inline constexpr Field<std::uint16_t, 2> kCorner{};   // 4 for the pen-size buttons; the record's corner
inline constexpr Field<std::uint16_t, 4> kModule{};   // id of the code module; 0 = the platform's own button
inline constexpr Field<Rect, 10> kRect{};
inline constexpr Field<std::uint16_t, 18> kId{};
inline constexpr Field<std::uint16_t, 20> kGroup{};  // 1: one of a group of choices (the pen sizes)
inline constexpr Field<std::uint16_t, 22> kStyle{};
inline constexpr Field<std::uint16_t, 24> kCaptionStyle{};  // 10, 11 or 8 for buttons with a caption, else 0; not read
inline constexpr Field<std::uint16_t, 34> kBordered{};      // 1, but 0 for the pattern wells; not read
inline constexpr Field<std::uint16_t, 49> kCaptionFont{};   // 0 = the window's font
inline constexpr FixedWord<Record> kFixed[] = {{28, 1}, {32, 1}};
}  // namespace control

namespace text {
inline constexpr std::size_t kBytes = 19;
struct Record {
    static constexpr std::size_t kBytes = text::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kId{};
inline constexpr Field<std::uint16_t, 2> kString{};
inline constexpr Field<std::uint16_t, 4> kKind{};  // 0 text, 2 and 3 boxes around groups
// Bytes the platform does not read: 1 for texts and 0 for boxes; then 1 and 0, or
// 0x81 and 2 in two boxes of the canvas window.
inline constexpr Field<std::uint8_t, 6> kLabel{};
inline constexpr Field<std::uint8_t, 7> kLineStyle{};
inline constexpr Field<std::uint8_t, 8> kLineWidth{};
inline constexpr Field<std::uint16_t, 9> kFont{};
inline constexpr Field<Rect, 11> kRect{};
}  // namespace text

namespace list {
inline constexpr std::size_t kBytes = 51;
struct Record {
    static constexpr std::size_t kBytes = list::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 4> kId{};
inline constexpr Field<Rect, 6> kRect{};
inline constexpr Field<std::uint16_t, 29> kFont{};
inline constexpr FixedWord<Record> kFixed[] = {{14, 1}, {19, 0xFFFF}, {21, 1}, {23, 1}, {25, 1}, {27, 0xFFFF}};
}  // namespace list

namespace picture {
inline constexpr std::size_t kBytes = 16;
struct Record {
    static constexpr std::size_t kBytes = picture::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kId{};
inline constexpr Field<Rect, 2> kRect{};
inline constexpr Field<std::uint16_t, 10> kBitmap{};  // id of the "BI" bitmap resource shown
}  // namespace picture

}  // namespace form_layout
