#include "host/dos/ioctl.h"

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"

namespace dos {

namespace {

bool Exists(std::uint8_t drive) {
    const FileSystem& fs = Files();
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
    std::memset(block, 0, kDeviceParameterBytes);
    block[1] = 5;              // fixed disk
    Poke16(block, 2, 0x0001);  // not removable
    Poke16(block, 4, 1024);    // cylinders
    block[6] = 0;
    Poke16(block, 7, 512);   // bytes per sector
    block[9] = 8;            // sectors per cluster
    Poke16(block, 10, 1);    // reserved sectors
    block[12] = 2;           // FATs
    Poke16(block, 13, 512);  // root directory entries
    block[17] = 0xF8;        // media descriptor: fixed disk
    return 0;
}

}  // namespace dos
