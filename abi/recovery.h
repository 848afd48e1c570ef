// How the program settles a recovery copy the platform offered at start-up
// (SettleRecoveryCopy): both sides use these values.
#pragma once

#include <cstdint>

namespace recovery_outcome {
inline constexpr std::uint16_t kTaken = 0;     // the copy is the canvas now
inline constexpr std::uint16_t kDeclined = 1;  // the user chose the file as it is: the copy is kept aside
inline constexpr std::uint16_t kDamaged = 2;   // the copy does not read: it is kept aside as damaged
}  // namespace recovery_outcome
