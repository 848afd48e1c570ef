// The binding to the pen platform: finding it in memory, starting and stopping it,
// and calling its numbered operations. The typed wrappers of the operations, one
// header per family, are built on Call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "src/platform/types.h"

// Finds the platform in interrupt vectors 0x60 to 0x67 and starts it. Returns 0,
// 9000 when it is not found, or the platform's own code.
u16 Initialise();
// Stops the platform; does nothing when it was not started.
void Terminate();
inline constexpr const char* kPlatformNotPresent = "Stylink library not present or initialized";
// For code modules, which run inside a platform the program has started: finds
// the platform's entry and readies this copy of the binding without starting the
// platform again. When the platform is not there it writes `notPresent` and CR LF
// and ends the process with status 255 (the file-selection module has words of
// its own for it).
void AttachToPlatform(const char* notPresent = kPlatformNotPresent);

// Calls operation `number` with the arguments widened to 64-bit slots. Called
// before Initialise has succeeded, it writes "Stylink library not present or
// initialized" and ends the process with status 255.
std::uint64_t CallPlatform(u8 number, std::initializer_list<std::uint64_t> args);

template <class T>
std::uint64_t ToCallSlot(T value) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(value);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    else
        return static_cast<std::uint64_t>(value);
}

template <class... A>
std::uint64_t Call(u8 number, A... args) {
    return CallPlatform(number, {ToCallSlot(args)...});
}

template <class T>
T CallPointer(u8 number, auto... args) {
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(Call(number, args...)));
}
