/*
 * Keeps one far entry pointer and a flag, and sends every numbered operation through that pointer.
 * Initialise or AttachToPlatform must find the entry before CallPlatform is used, which otherwise
 * ends the process; after Terminate it does so again.
 */
#include "src/platform/binding.h"

#include <array>

#include "abi/entry_header.h"
#include "host/dos/process.h"
#include "host/dos/vectors.h"

namespace {

constexpr u16 kNotFound = 9000;
constexpr u16 kStartupValue = 3;
constexpr std::size_t kMaxSlots = 16;  // the operation number and up to 15 arguments

struct BindingState {
    const void* entry = nullptr;  // the platform's far entry point, H + 2
    bool initialised = false;
};
BindingState binding;

// The lowest vector whose address PlatformEntry accepts wins; null when none does.
const void* FindPlatform() {
    for (int vector = 0x60; vector <= 0x67; ++vector) {
        const dos::FarAddress address = dos::GetVector(static_cast<u8>(vector));
        if (const u8* entry = PlatformEntry(dos::Resolve(address))) return entry;
    }
    return nullptr;
}

[[noreturn]] void ReportMissingPlatform(const char* notPresent = kPlatformNotPresent) {
    dos::WriteStdout(notPresent);
    dos::WriteStdout("\r\n");
    dos::Exit(255);
}

std::uint64_t Enter(u8 number, std::initializer_list<std::uint64_t> args) {
    std::array<std::uint64_t, kMaxSlots> slots;
    std::size_t count = 0;
    // Slot 0 takes the number, so two arguments make count 3; slots past count stay unset and are
    // not passed.
    slots[count++] = number;
    for (std::uint64_t arg : args)
        if (count < kMaxSlots) slots[count++] = arg;
    return dos::CallFar(binding.entry, {slots.data(), count});
}

}  // namespace

u16 Initialise() {
    binding.initialised = false;
    binding.entry = FindPlatform();
    if (binding.entry == nullptr) return kNotFound;
    // Means only that the entry was found: a non-zero code from the startup call leaves it set, so
    // Terminate still reaches the platform.
    binding.initialised = true;
    return static_cast<u16>(Enter(op::Initialise::kNumber, {kStartupValue}));
}

void AttachToPlatform(const char* notPresent) {
    binding.entry = FindPlatform();
    binding.initialised = binding.entry != nullptr;
    if (!binding.initialised) ReportMissingPlatform(notPresent);
}

void Terminate() {
    if (!binding.initialised) return;
    // Cleared first, so a second Terminate does nothing.
    binding.initialised = false;
    Enter(op::Terminate::kNumber, {});
}

std::uint64_t CallPlatform(u8 number, std::initializer_list<std::uint64_t> args) {
    if (!binding.initialised) ReportMissingPlatform();
    return Enter(number, args);
}
