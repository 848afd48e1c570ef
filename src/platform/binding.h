// The binding to the pen platform: finding it in memory, starting and stopping it,
// and calling its numbered operations. The typed wrappers of the operations, one
// header per family, are built on Call and checked against the operation list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "abi/call_slots.h"
#include "abi/operations.h"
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

// Calls operation Op (op::Name of abi/operations.h) with the arguments,
// each in a slot, and gives its result as the list types it. A wrapper whose
// arguments do not fit the operation's signature in count or type does not
// compile.
template <class Op, class... A>
requires slots::kArgumentsFit<typename Op::Signature, A...>
typename slots::Parts<typename Op::Signature>::Result Call(A... args) {
    using Result = typename slots::Parts<typename Op::Signature>::Result;
    const slots::Slot result = CallPlatform(Op::kNumber, {slots::ToSlot(args)...});
    if constexpr (!std::is_void_v<Result>) return slots::FromSlot<Result>(result);
}
