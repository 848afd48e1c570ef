/*
 * Passes each request to the installed machine's arena, so a Machine must be alive during every
 * call.
 */
#include "host/dos/memory.h"

#include "host/dos/machine.h"

namespace dos {

Segment AllocMemory(std::uint32_t bytes, std::uint16_t* error) {
    const Segment segment = Current().Memory().Allocate(bytes);
    *error = segment == 0 ? kErrNoMemory : 0;
    return segment;
}

void FreeMemory(Segment segment, std::uint16_t* error) { *error = Current().Memory().Free(segment) ? 0 : kErrBadBlock; }

std::vector<Segment> TakeFreeMemory(std::uint32_t leave) {
    Arena& arena = Current().Memory();
    // Held back before the sweep so that the sweep cannot take it; if this fails, hole is 0 and
    // nothing is held back.
    const Segment hole = leave != 0 ? arena.Allocate(leave) : 0;
    std::vector<Segment> taken;
    // Each size is asked for until refused, then halved, so smaller gaps are filled after larger
    // ones.
    for (std::uint32_t bytes = kArenaBytes; bytes >= kParagraph; bytes /= 2)
        while (const Segment s = arena.Allocate(bytes)) taken.push_back(s);
    if (hole != 0) arena.Free(hole);
    return taken;
}

std::uint8_t* FarPointer(Segment segment) { return Current().Memory().At(segment); }

Segment SegmentOf(const void* pointer) { return Current().Memory().SegmentOf(pointer); }

bool IsFarMemory(const void* pointer) { return Current().Memory().Contains(pointer); }

}  // namespace dos
