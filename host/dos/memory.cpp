#include "host/dos/memory.h"

#include "host/dos/machine.h"

namespace dos {

Segment AllocMemory(std::uint32_t bytes, std::uint16_t* error) {
    const Segment segment = Current().Memory().Allocate(bytes);
    *error = segment == 0 ? kErrNoMemory : 0;
    return segment;
}

void FreeMemory(Segment segment, std::uint16_t* error) { *error = Current().Memory().Free(segment) ? 0 : kErrBadBlock; }

std::uint8_t* FarPointer(Segment segment) { return Current().Memory().At(segment); }

Segment SegmentOf(const void* pointer) { return Current().Memory().SegmentOf(pointer); }

bool IsFarMemory(const void* pointer) { return Current().Memory().Contains(pointer); }

}  // namespace dos
