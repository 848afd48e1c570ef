/*
 * Translates between host pointers and segment:offset addresses in the current machine's arena,
 * and runs host callbacks through the stubs stored there.
 */
#include "host/dos/vectors.h"

namespace dos {

FarAddress GetVector(std::uint8_t number) { return Current().Vectors()[number]; }

void SetVector(std::uint8_t number, FarAddress address) { Current().Vectors()[number] = address; }

std::uint8_t* Resolve(FarAddress address) {
    return Current().Memory().Base() + std::size_t{address.segment} * kParagraph + address.offset;
}

FarAddress FarAddressOf(const void* pointer) {
    Arena& arena = Current().Memory();
    if (!arena.Contains(pointer)) return {};
    auto linear = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pointer) - arena.Base());
    // This takes the highest segment that fits, which leaves an offset below 16: linear 0x12345
    // gives 1234:0005. From 0x100000 on the segment stays at 0xFFFF and the offset grows instead,
    // so 0x100000 gives FFFF:0010.
    auto segment = static_cast<Segment>(std::min<std::size_t>(linear / kParagraph, 0xFFFF));
    return {segment, static_cast<std::uint16_t>(linear - std::size_t{segment} * kParagraph)};
}

void* Resolve(layout::FarPointer stored) {
    if (stored == layout::FarPointer{}) return nullptr;
    return Resolve(FarAddress{stored.segment, stored.offset});
}

layout::FarPointer StoredPointer(const void* pointer) {
    if (pointer == nullptr) return {};
    const FarAddress address = FarAddressOf(pointer);
    // The stored form has the offset first, the reverse of FarAddress.
    return {address.offset, address.segment};
}

std::uint64_t CallFar(const void* entry, std::span<const std::uint64_t> slots) {
    // This test comes before the stub's word is read, since a pointer outside the arena is no
    // stub.
    if (entry == nullptr || !Current().Memory().Contains(entry)) return kNoCallback;
    const FarCallback* callback = Current().Callback(call_stub::kCallback.Get(entry));
    return callback ? (*callback)(slots) : kNoCallback;
}

}  // namespace dos
