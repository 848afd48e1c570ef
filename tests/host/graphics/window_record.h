// A window for the graphics tests without the windows family: a record as that
// family keeps one (the screen's pixels, flag 0x0008, its place on the screen at
// 8), shown behind the windows shown before it, or hidden.
#pragma once

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/platform/memory.h"
#include "tests/support/machine.h"

namespace test {

inline u16 Window(TestMachine& m, i16 x, i16 y, i16 w, i16 h, bool shown) {
    u16 error = 0;
    void* record = nullptr;
    AllocMemory(64, &record, &error);
    std::memset(record, 0, 64);
    dos::Poke16(record, 0, static_cast<u16>(w));
    dos::Poke16(record, 2, static_cast<u16>(h));
    dos::Poke16(record, 4, m.platform().graphics.screenPixels);
    dos::Poke16(record, 6, 0x0008);
    const Rect r{x, y, w, h};
    std::memcpy(static_cast<u8*>(record) + 8, &r, sizeof r);
    const u16 handle = dos::SegmentOf(record);
    if (shown) m.platform().windows.frontToBack.push_back(handle);
    return handle;
}

}  // namespace test
