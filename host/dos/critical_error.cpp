#include "host/dos/critical_error.h"

#include <sys/stat.h>

#include <array>

#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/dos/vectors.h"

namespace dos {

namespace {

std::uint16_t CriticalError(int drive, std::uint16_t error) {
    const FarAddress handler = GetVector(kCriticalErrorVector);
    if (handler == FarAddress{}) return error;
    const std::array<std::uint64_t, 2> slots = {error, static_cast<std::uint64_t>(drive)};
    const std::uint64_t answer = CallFar(Resolve(handler), slots);
    return answer == kNoCallback || answer == 0 ? error : static_cast<std::uint16_t>(answer);
}

}  // namespace

std::uint16_t CheckDriveReady(int drive) {
    const FileSystem& fs = Files();
    if (drive < 0 || drive >= static_cast<int>(fs.drives.size()) || !fs.drives[drive]) return 0;
    struct stat st {};
    if (stat(fs.drives[drive]->root.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return CriticalError(drive, kErrDriveNotReady);
}

std::uint16_t CheckPathDriveReady(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        const char c = path[0];
        return CheckDriveReady(c >= 'a' && c <= 'z' ? c - 'a' : c - 'A');
    }
    return CheckDriveReady(Files().currentDrive);
}

}  // namespace dos
