/*
 * Asks the handler in vector 24h which error a service should report, and keeps 21 when none is
 * set or the call yields kNoCallback or 0, which would read as success.
 */
#include "host/dos/critical_error.h"

#include <array>

#include "host/dos/errors.h"
#include "host/dos/vectors.h"

namespace dos {

std::uint16_t DriveNotReady(int drive) {
    const FarAddress handler = GetVector(kCriticalErrorVector);
    if (handler == FarAddress{}) return kErrDriveNotReady;
    const std::array<std::uint64_t, 2> slots = {kErrDriveNotReady, static_cast<std::uint64_t>(drive)};
    const std::uint64_t answer = CallFar(Resolve(handler), slots);
    return answer == kNoCallback || answer == 0 ? kErrDriveNotReady : static_cast<std::uint16_t>(answer);
}

}  // namespace dos
