// DOS error numbers of the file services, and how host failures map onto them.
// The memory services' numbers (8, 9) are in arena.h.
#pragma once

#include <cstdint>

namespace dos {

inline constexpr std::uint16_t kErrInvalidFunction = 1;
inline constexpr std::uint16_t kErrFileNotFound = 2;
inline constexpr std::uint16_t kErrPathNotFound = 3;  // also a name that is no DOS name
inline constexpr std::uint16_t kErrTooManyOpenFiles = 4;
inline constexpr std::uint16_t kErrAccessDenied = 5;
inline constexpr std::uint16_t kErrInvalidHandle = 6;
inline constexpr std::uint16_t kErrInvalidAccess = 12;
inline constexpr std::uint16_t kErrInvalidDrive = 15;
inline constexpr std::uint16_t kErrNotSameDevice = 17;
inline constexpr std::uint16_t kErrNoMoreFiles = 18;
inline constexpr std::uint16_t kErrDriveNotReady = 21;
inline constexpr std::uint16_t kErrWriteFault = 29;
inline constexpr std::uint16_t kErrReadFault = 30;
inline constexpr std::uint16_t kErrGeneralFailure = 31;
inline constexpr std::uint16_t kErrDiskFull = 39;
inline constexpr std::uint16_t kErrFileExists = 80;

// The DOS number for a host errno value; 0 for 0. A failure DOS has no number for
// is a general failure.
std::uint16_t ErrorFromErrno(int errnoValue);

}  // namespace dos
