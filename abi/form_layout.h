// The byte layout of a form resource (type 6), shared by the resource builder that
// writes forms and the platform that reads them. All integers little-endian;
// rectangles are four i16 (x, y, width, height), the form's own in screen
// coordinates, its parts' relative to the form. A far pointer inside a form is
// stored as (u16 offset from the start of the resource, u16 kUnloadedSegment) and
// becomes the loaded copy's address on loading; a missing list is count 0, 0:0.
//
// The header is followed by the lists in the order fields, controls, texts,
// lists, pictures, then the form's "SS" string set. Strings are numbered from 1;
// string 0 is none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stylink::form {

inline constexpr std::uint16_t kUnloadedSegment = 0xFFFF;

// A word that every record of its kind carries with the same value. The platform
// keeps these words and reads none of them; the builder writes them.
struct FixedWord {
    std::size_t offset;
    std::uint16_t value;
};

namespace header {
inline constexpr std::size_t kBytes = 80;
inline constexpr std::size_t kRect = 0;
inline constexpr std::size_t kFieldCount = 10;
inline constexpr std::size_t kControlCount = 12;
inline constexpr std::size_t kTextCount = 14;
inline constexpr std::size_t kListCount = 16;
inline constexpr std::size_t kPictureCount = 18;
inline constexpr std::size_t kFields = 20;  // far pointers, in the order of the counts
inline constexpr std::size_t kControls = 24;
inline constexpr std::size_t kTexts = 28;
inline constexpr std::size_t kLists = 32;
inline constexpr std::size_t kPictures = 36;
inline constexpr std::size_t kStrings = 40;
inline constexpr std::size_t kFramed = 49;  // byte: 1 in every form but the canvas window
inline constexpr std::size_t kStyle = 60;
inline constexpr std::size_t kTitleFont = 62;
inline constexpr std::size_t kFieldFont = 64;
inline constexpr std::size_t kHasTitle = 68;  // 1: string 1 is the window's title
}  // namespace header

namespace field {
inline constexpr std::size_t kBytes = 71;
inline constexpr std::size_t kNumeric = 0;  // 1 in the number fields of "Canvas Size"; not read
inline constexpr std::size_t kId = 12;
inline constexpr std::size_t kRect = 14;
inline constexpr std::size_t kFieldStyle = 22;  // 1, or 0x8000 for the file dialog's directory line; not read
inline constexpr std::size_t kMaxLength = 24;   // characters; 0 = as many as the box shows
inline constexpr std::size_t kEditable = 33;    // byte, 1: the user edits it; 0: the program only shows it
inline constexpr std::size_t kTextStyle = 34;   // byte, 2 in the file dialog, 0 in "Canvas Size"; not read
inline constexpr std::size_t kFont = 43;
inline constexpr FixedWord kFixed[] = {{63, 1}, {65, 1}};
}  // namespace field

namespace control {
inline constexpr std::size_t kBytes = 51;
inline constexpr std::size_t kCaption = 0;  // string number
inline constexpr std::size_t kCorner = 2;   // 4 for the pen-size buttons; the record's corner
inline constexpr std::size_t kModule = 4;   // id of the code module; 0 = the platform's own button
inline constexpr std::size_t kRect = 10;
inline constexpr std::size_t kId = 18;
inline constexpr std::size_t kGroup = 20;  // 1: one of a group of choices (the pen sizes)
inline constexpr std::size_t kStyle = 22;
inline constexpr std::size_t kCaptionStyle = 24;  // 10, 11 or 8 for buttons with a caption, else 0; not read
inline constexpr std::size_t kBordered = 34;      // 1, but 0 for the pattern wells; not read
inline constexpr std::size_t kCaptionFont = 49;   // 0 = the window's font
inline constexpr FixedWord kFixed[] = {{28, 1}, {32, 1}};
}  // namespace control

namespace text {
inline constexpr std::size_t kBytes = 19;
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kString = 2;
inline constexpr std::size_t kKind = 4;  // 0 text, 2 and 3 boxes around groups
// Bytes the platform does not read: 1 for texts and 0 for boxes; then 1 and 0, or
// 0x81 and 2 in two boxes of the canvas window.
inline constexpr std::size_t kLabel = 6;
inline constexpr std::size_t kLineStyle = 7;
inline constexpr std::size_t kLineWidth = 8;
inline constexpr std::size_t kFont = 9;
inline constexpr std::size_t kRect = 11;
}  // namespace text

namespace list {
inline constexpr std::size_t kBytes = 51;
inline constexpr std::size_t kId = 4;
inline constexpr std::size_t kRect = 6;
inline constexpr std::size_t kFont = 29;
inline constexpr FixedWord kFixed[] = {{14, 1}, {19, 0xFFFF}, {21, 1}, {23, 1}, {25, 1}, {27, 0xFFFF}};
}  // namespace list

namespace picture {
inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kRect = 2;
inline constexpr std::size_t kBitmap = 10;  // id of the "BI" bitmap resource shown
}  // namespace picture

}  // namespace stylink::form
