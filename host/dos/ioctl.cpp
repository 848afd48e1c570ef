/*
 * Answers block-device requests with fixed values, reading nothing from a host disk. Each call
 * first checks the drive number against the file system's drive table, and a failed check returns
 * before the caller's output is written.
 */
#include "host/dos/ioctl.h"

#include <cstring>

#include "host/dos/errors.h"
#include "host/dos/file_system.h"

namespace dos {

namespace {

bool Exists(std::uint8_t drive) {
    const FileSystem& fs = Files();
    // 0 means the current drive, held as an index from 0; other numbers count from 1, so 3 gives
    // index 2, drive C.
    const int d = drive == 0 ? fs.currentDrive : drive - 1;
    return d < static_cast<int>(fs.drives.size()) && fs.drives[d].has_value();
}

}  // namespace

std::uint16_t GetLogicalDriveMap(std::uint8_t drive, std::uint8_t* logical) {
    if (!Exists(drive)) return kErrInvalidDrive;
    *logical = 0;
    return 0;
}

std::uint16_t SetLogicalDriveMap(std::uint8_t drive) { return Exists(drive) ? 0 : kErrInvalidDrive; }

std::uint16_t GetDeviceParameters(std::uint8_t drive, std::uint8_t* block) {
    if (!Exists(drive)) return kErrInvalidDrive;
    namespace dp = device_parameters;
    // Fields not set below read as zero.
    std::memset(block, 0, dp::kBytes);
    dp::kDeviceType.Set(block, 5);  // fixed disk
    dp::kAttributes.Set(block, 0x0001);
    dp::kCylinders.Set(block, 1024);
    dp::kMediaType.Set(block, 0);
    dp::kBytesPerSector.Set(block, 512);
    dp::kSectorsPerCluster.Set(block, 8);
    dp::kReservedSectors.Set(block, 1);
    dp::kFats.Set(block, 2);
    dp::kRootEntries.Set(block, 512);
    dp::kMediaDescriptor.Set(block, 0xF8);  // fixed disk
    return 0;
}

}  // namespace dos
