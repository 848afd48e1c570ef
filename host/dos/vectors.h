// The interrupt vector table and far calls.
#pragma once

#include <cstdint>
#include <span>

#include "abi/field.h"
#include "host/dos/machine.h"

namespace dos {

// Get and set interrupt vector (int 21h functions 35h and 25h).
FarAddress GetVector(std::uint8_t number);
void SetVector(std::uint8_t number, FarAddress address);

// The host pointer a far address names (segment * 16 + offset into the arena).
std::uint8_t* Resolve(FarAddress address);
FarAddress FarAddressOf(const void* pointer);

// Far pointers stored inside far-memory records (layout::FarPointer fields) can
// only name far memory. A stored 0:0 reads as nullptr, and nullptr is stored as 0:0.
void* Resolve(layout::FarPointer stored);
layout::FarPointer StoredPointer(const void* pointer);

template <class FarPointerField>
void* PeekFar(const void* record, FarPointerField field) {
    return Resolve(field.Get(record));
}
template <class FarPointerField>
void PokeFar(void* record, FarPointerField field, const void* pointer) {
    field.Set(record, StoredPointer(pointer));
}

// A far entry point: the word there names the host callback that a far call to it
// runs (Machine::RegisterCallback gives the names).
namespace call_stub {
struct Record {
    static constexpr std::size_t kBytes = 2;
};
inline constexpr layout::Field<Record, std::uint16_t, 0> kCallback{};
}  // namespace call_stub

// Runs the host callback the stub at `entry` names. An entry that names no
// callback returns kNoCallback and runs nothing.
inline constexpr std::uint64_t kNoCallback = 0xFFFFFFFFu;
std::uint64_t CallFar(const void* entry, std::span<const std::uint64_t> slots);

}  // namespace dos
