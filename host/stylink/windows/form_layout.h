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
inline constexpr std::size_t kFramed = 49;      // byte: 1 in every form but the canvas window
inline constexpr std::size_t kStyle = 60;
inline constexpr std::size_t kTitleFont = 62;
inline constexpr std::size_t kFieldFont = 64;
inline constexpr std::size_t kHasTitle = 68;    // 1: string 1 is the window's title
}  // namespace header

namespace field {
inline constexpr std::size_t kBytes = 71;
inline constexpr std::size_t kWord0 = 0;
inline constexpr std::size_t kId = 12;
inline constexpr std::size_t kRect = 14;
inline constexpr std::size_t kWord22 = 22;
inline constexpr std::size_t kMaxLength = 24;   // characters; 0 = as many as the box shows
inline constexpr std::size_t kByte33 = 33;    // 1: the user edits it; 0: the program only shows it
inline constexpr std::size_t kByte34 = 34;
inline constexpr std::size_t kFont = 43;
inline constexpr std::size_t kWord63 = 63;      // 1 in every field
inline constexpr std::size_t kWord65 = 65;      // 1 in every field
}  // namespace field

namespace control {
inline constexpr std::size_t kBytes = 51;
inline constexpr std::size_t kCaption = 0;      // string number
inline constexpr std::size_t kWord2 = 2;        // 4 for the pen-size buttons; the record's word 14
inline constexpr std::size_t kModule = 4;       // id of the code module; 0 = the platform's own button
inline constexpr std::size_t kRect = 10;
inline constexpr std::size_t kId = 18;
inline constexpr std::size_t kGroup = 20;       // 1: one of a group of choices (the pen sizes)
inline constexpr std::size_t kStyle = 22;
inline constexpr std::size_t kWord24 = 24;      // 10, 11 or 8 for buttons with a caption
inline constexpr std::size_t kWord28 = 28;      // 1 in every control
inline constexpr std::size_t kWord32 = 32;      // 1 in every control
inline constexpr std::size_t kWord34 = 34;      // 1, but 0 for the pattern wells
inline constexpr std::size_t kCaptionFont = 49; // 0 = the window's font
}  // namespace control

namespace text {
inline constexpr std::size_t kBytes = 19;
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kString = 2;
inline constexpr std::size_t kKind = 4;         // 0 text, 2 and 3 boxes around groups
inline constexpr std::size_t kByte6 = 6;
inline constexpr std::size_t kByte7 = 7;
inline constexpr std::size_t kByte8 = 8;
inline constexpr std::size_t kFont = 9;
inline constexpr std::size_t kRect = 11;
}  // namespace text

namespace list {
inline constexpr std::size_t kBytes = 51;
inline constexpr std::size_t kId = 4;
inline constexpr std::size_t kRect = 6;
inline constexpr std::size_t kWord14 = 14;      // 1
inline constexpr std::size_t kWord19 = 19;      // 0xFFFF
inline constexpr std::size_t kWord21 = 21;      // 1
inline constexpr std::size_t kWord23 = 23;      // 1
inline constexpr std::size_t kWord25 = 25;      // 1
inline constexpr std::size_t kWord27 = 27;      // 0xFFFF
inline constexpr std::size_t kFont = 29;
}  // namespace list

namespace picture {
inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kRect = 2;
inline constexpr std::size_t kBitmap = 10;      // id of the "BI" bitmap resource shown
}  // namespace picture

}  // namespace stylink::form
