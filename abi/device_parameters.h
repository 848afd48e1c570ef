// The parameter block that generic I/O control, get device parameters (int 21h
// 440Dh, CX = 0860h) fills: the DOS layout, the device's kind and then its BIOS
// parameter block. The file-selection module asks it of each drive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/field.h"

namespace device_parameters {
inline constexpr std::size_t kBytes = 32;
struct Record {
    static constexpr std::size_t kBytes = device_parameters::kBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint8_t, 1> kDeviceType{};   // 5: fixed disk
inline constexpr Field<std::uint16_t, 2> kAttributes{};  // bit 0: not removable
inline constexpr Field<std::uint16_t, 4> kCylinders{};
inline constexpr Field<std::uint8_t, 6> kMediaType{};
// The BIOS parameter block.
inline constexpr Field<std::uint16_t, 7> kBytesPerSector{};
inline constexpr Field<std::uint8_t, 9> kSectorsPerCluster{};
inline constexpr Field<std::uint16_t, 10> kReservedSectors{};
inline constexpr Field<std::uint8_t, 12> kFats{};
inline constexpr Field<std::uint16_t, 13> kRootEntries{};
inline constexpr Field<std::uint8_t, 17> kMediaDescriptor{};
}  // namespace device_parameters
