// Error codes the pen platform stores in a caller's error word. Where DOS has a
// number for the failure the platform uses it; codes of its own start at 9100.
#pragma once

#include <cstdint>

namespace stylink {

inline constexpr std::uint16_t kOk = 0;
inline constexpr std::uint16_t kErrInvalidFunction = 1;  // unknown or not yet built operation
inline constexpr std::uint16_t kErrFileNotFound = 2;
inline constexpr std::uint16_t kErrInvalidHandle = 6;  // a freed or foreign handle
inline constexpr std::uint16_t kErrNoMemory = 8;       // far memory exhausted (fatal to the program)
inline constexpr std::uint16_t kErrBadBlock = 9;       // FreeBlock of something that is no block
inline constexpr std::uint16_t kErrInvalidData = 13;   // a damaged record or resource
inline constexpr std::uint16_t kErrFatal = 9001;       // the platform cannot go on (fatal to the program)

inline constexpr std::uint16_t kErrNoResourceFile = 9100;   // no resource file is open
inline constexpr std::uint16_t kErrBadResourceFile = 9101;  // the container is damaged
inline constexpr std::uint16_t kErrNoSuchResource = 9102;   // id not in the directory
inline constexpr std::uint16_t kErrBadFont = 9103;          // a font or cursor that does not parse
inline constexpr std::uint16_t kErrBadForm = 9104;          // a form resource that does not parse
inline constexpr std::uint16_t kErrNotANumber = 9105;       // a field's text is no number
inline constexpr std::uint16_t kErrNoSuchControl = 9106;    // no control, field or list with that id
inline constexpr std::uint16_t kErrBadModule = 9107;        // a code module that cannot be loaded

}  // namespace stylink
