// The critical-error path (int 24h). A DOS service that meets a disk error, a
// drive whose host directory cannot be reached (the door open, no diskette),
// first calls the handler vector 24h names: it gets the DOS error number and the
// drive (0 = A) and returns the error number the service then fails with. While
// the vector names no handler of a program's own, the service fails with the
// disk error's number, as when the system's handler is answered with Fail: no
// question is ever asked.
#pragma once

#include <cstdint>

namespace dos {

inline constexpr std::uint8_t kCriticalErrorVector = 0x24;

// What a service fails with when the root of `drive` (0 = A) cannot be reached:
// the critical-error path's answer to kErrDriveNotReady. Resolving a DOS path
// asks it, so every service that takes a path goes through it. A drive that does
// not exist is no disk error: the service reports it as it does.
std::uint16_t DriveNotReady(int drive);

}  // namespace dos
