/*
 * Sets up the platform's context and carries far calls to their handlers. The constructor fills
 * the operation table and then creates the screen; MakeResident hooks an interrupt vector to a
 * callback that runs Dispatch, which looks up the operation, checks the argument count and runs
 * it.
 */
#include "host/stylink/platform.h"

#include <cstdio>

#include "abi/entry_header.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"
#include "host/dos/process.h"
#include "host/dos/vectors.h"
#include "host/stylink/families.h"
#include "host/stylink/graphics/screen.h"

namespace stylink {

namespace {

constexpr std::uint8_t kFirstVector = 0x60;
constexpr std::uint8_t kLastVector = 0x67;

[[noreturn]] void FailStrict() {
    std::fputs("stylink: strict mode: a call reached no operation\n", stderr);
    dos::Exit(3);
}

}  // namespace

Platform::Platform(display::Display& d) : display(d), keyboard([&d] { return d.ShiftFlags(); }) {
    RegisterAllOps(ops);
    CreateScreen(*this);
}

// The count must be checked before `run`, which indexes the arguments without looking at their
// number. Both failures are reported on stderr, and in strict mode end the process with code 3.
Slot Dispatch(Platform& platform, std::span<const Slot> slots) {
    if (slots.empty()) return kCallFailed;
    // Only the low byte of slot 0 selects the operation.
    const auto number = static_cast<std::uint8_t>(slots[0]);
    const Operation* op = platform.ops.Find(number);
    const auto args = slots.subspan(1);
    if (op == nullptr) {
        const std::string_view name = OperationName(number);
        std::fprintf(stderr, "stylink: operation 0x%02x%s%.*s%s is not available\n", number, name.empty() ? "" : " (",
                     static_cast<int>(name.size()), name.data(), name.empty() ? "" : ")");
        if (platform.strict) FailStrict();
        return kCallFailed;
    }
    if (args.size() != op->arity) {
        std::fprintf(stderr, "stylink: operation 0x%02x (%.*s) takes %zu arguments, got %zu\n", number,
                     static_cast<int>(op->name.size()), op->name.data(), op->arity, args.size());
        if (platform.strict) FailStrict();
        return kCallFailed;
    }
    return op->run(platform, args);
}

// Also returns false when the header block cannot be allocated. The callback holds a reference to
// `platform`, which must therefore live as long as calls can arrive.
bool MakeResident(Platform& platform) {
    std::uint8_t vector = kFirstVector;
    while (vector <= kLastVector && dos::GetVector(vector) != dos::FarAddress{}) ++vector;
    if (vector > kLastVector) return false;

    std::uint16_t error = 0;
    const dos::Segment header = dos::AllocMemory(entry_header::kBytes, &error);
    if (error != 0) return false;
    const std::uint16_t id = dos::Current().RegisterCallback(
        [&platform](std::span<const std::uint64_t> slots) { return Dispatch(platform, slots); });
    WriteEntryHeader(dos::FarPointer(header), id);
    // Set last, so the vector never points at a header not yet written.
    dos::SetVector(vector, {header, 0});
    return true;
}

}  // namespace stylink
