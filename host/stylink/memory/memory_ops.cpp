// Far memory for the program: blocks at offset 0 of their segment.
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/modules.h"

namespace stylink {

namespace {

void AllocMemory(Platform&, std::uint32_t bytes, void** result, std::uint16_t* error) {
    const dos::Segment segment = dos::AllocMemory(bytes, error);
    *result = segment == 0 ? nullptr : dos::FarPointer(segment);
}

// Frees the block at the start of which `block` points: a memory block, a port
// record, or a loaded module's entry point.
void FreeBlock(Platform& p, void* block, std::uint16_t* error) {
    if (block != nullptr && FreeModuleAt(p, block)) {
        *error = kOk;
        return;
    }
    const dos::Segment segment = dos::SegmentOf(block);
    if (segment == 0) {
        *error = kErrBadBlock;
        return;
    }
    dos::FreeMemory(segment, error);
}

void FreeMemory(Platform& p, void** block, std::uint16_t* error) {
    if (block == nullptr) {
        *error = kErrBadBlock;
        return;
    }
    FreeBlock(p, *block, error);
}

}  // namespace

void RegisterMemoryOps(OpTable& t) {
    t.Add<op::AllocMemory>(AllocMemory);
    t.Add<op::FreeMemory>(FreeMemory);
    t.Add<op::FreeBlock>(FreeBlock);
}

}  // namespace stylink
