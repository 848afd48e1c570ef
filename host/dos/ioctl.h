// The I/O control requests the file dialog makes of block devices. Every drive
// here is a fixed disk of its own: none shares a physical drive with another
// letter, the way two floppy letters share one drive on a one-drive PC. Drives
// are numbered 0 = current, 1 = A. A drive that does not exist fails with 15.
#pragma once

#include <cstdint>

#include "abi/device_parameters.h"

namespace dos {

// Get logical drive map (440Eh): 0 when the drive is the only letter of its
// device (always, here), else the number of the letter last used for it.
std::uint16_t GetLogicalDriveMap(std::uint8_t drive, std::uint8_t* logical);
// Set logical drive map (440Fh): the drive becomes the letter its device answers to.
std::uint16_t SetLogicalDriveMap(std::uint8_t drive);

// Generic I/O control, get device parameters (440Dh, CX = 0860h): fills the
// parameter block (abi/device_parameters.h), device_parameters::kBytes long.
std::uint16_t GetDeviceParameters(std::uint8_t drive, std::uint8_t* block);

}  // namespace dos
