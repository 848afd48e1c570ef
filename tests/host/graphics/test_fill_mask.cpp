// FillMask against a pixel-by-pixel reference: masks and destinations among
// off-screen ports and windows on the screen (behind a shown window, hidden,
// overlapping each other), the mask the destination itself, random clips, rects,
// places, patterns and every pattern mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "tests/host/graphics/window_record.h"
#include "tests/support/machine.h"

namespace {

// A port of the test and where its pixels are: its own memory, or the screen's
// under its rect for a window.
struct Port {
    u16 handle;
    int x, y, width, height;  // for a port of its own, x = y = 0
    bool window;
    bool shown;
};

// The memory of every port: that of each port of its own, in the order of the
// ports (empty for a window), and last the screen's rows the windows take.
using Pixels = std::vector<std::vector<u8>>;
constexpr int kScreenRows = 40, kScreenRowBytes = 80;

u8* Memory(u16 handle) { return dos::FarPointer(PortPixelSegment(GetWindowInfo(handle))); }
int RowBytes(const Port& port) { return port.window ? kScreenRowBytes : (port.width + 15) / 16 * 2; }

Pixels Read(const std::vector<Port>& ports) {
    Pixels p;
    for (const Port& port : ports) {
        const u8* memory = Memory(port.handle);
        p.emplace_back(port.window ? nullptr : memory, port.window ? nullptr : memory + RowBytes(port) * port.height);
    }
    const u8* screen = Memory(GetScreenPort());
    p.emplace_back(screen, screen + kScreenRows * kScreenRowBytes);
    return p;
}

// The memory and the memory position of port i's pixel (x, y), local coordinates
// inside it.
struct Place {
    u8* memory;
    int rowBytes, x, y;
    bool Get() const { return (dos::Peek16(memory, y * rowBytes + 2 * (x >> 4)) >> (15 - (x & 15))) & 1; }
    void Set(bool black) const {
        const std::size_t at = y * rowBytes + 2 * (x >> 4);
        const u16 bit = static_cast<u16>(0x8000u >> (x & 15)), word = dos::Peek16(memory, at);
        dos::Poke16(memory, at, static_cast<u16>(black ? word | bit : word & ~bit));
    }
};
Place At(Pixels& p, const std::vector<Port>& ports, std::size_t i, int x, int y) {
    const Port& port = ports[i];
    if (port.window) return {p.back().data(), kScreenRowBytes, port.x + x, port.y + y};
    return {p[i].data(), RowBytes(port), x, y};
}

// Whether port i shows its pixel (x, y): inside it and, for a window, under no
// shown window in front of it (for a hidden one, under none at all).
bool Shows(const std::vector<Port>& ports, std::size_t i, int x, int y) {
    const Port& port = ports[i];
    if (x < 0 || y < 0 || x >= port.width || y >= port.height) return false;
    if (!port.window) return true;
    for (std::size_t j = 0; j < ports.size(); ++j) {
        if (j == i && port.shown) break;  // the windows in front are listed first
        const Port& o = ports[j];
        if (j != i && o.window && o.shown && port.x + x >= o.x && port.x + x < o.x + o.width && port.y + y >= o.y &&
            port.y + y < o.y + o.height)
            return false;
    }
    return true;
}

TEST(FillMask, MatchesThePixelReferenceInPortsAndWindows) {
    test::TestMachine m;
    u16 error = 0;
    // Windows front to back, then the hidden one, then ports of their own.
    std::vector<Port> ports = {{test::Window(m, 20, 6, 9, 30, true), 20, 6, 9, 30, true, true},
                               {test::Window(m, 3, 2, 40, 15, true), 3, 2, 40, 15, true, true},
                               {test::Window(m, 10, 12, 37, 20, false), 10, 12, 37, 20, true, false},
                               {NewPort(70, 20, 0, &error), 0, 0, 70, 20, false, false},
                               {NewPort(45, 13, 1, &error), 0, 0, 45, 13, false, false}};
    ASSERT_EQ(error, 0);
    std::mt19937 rng(2026);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 400; ++n) {
        // Random pixels everywhere, of a random density, written into memory, and a
        // random clip in every port: the mask's own clip does not count.
        const int density = in(0, 2);
        const auto noise = [&] {
            unsigned byte = rng();
            for (int k = 0; k < density; ++k) byte &= rng();
            return static_cast<u8>(byte);
        };
        u8* screen = Memory(GetScreenPort());
        for (int b = 0; b < kScreenRows * kScreenRowBytes; ++b) screen[b] = noise();
        for (const Port& port : ports) {
            u8* memory = Memory(port.handle);
            if (!port.window)
                for (int b = 0; b < RowBytes(port) * port.height; ++b) memory[b] = noise();
            SetPort(port.handle);
            const Rect clip{static_cast<i16>(in(-3, port.width)), static_cast<i16>(in(-3, port.height)),
                            static_cast<i16>(in(0, port.width + 3)), static_cast<i16>(in(0, port.height + 3))};
            SetClipRect(in(0, 2) == 0 ? &clip : nullptr);
        }
        const std::size_t mask = static_cast<std::size_t>(in(0, static_cast<int>(ports.size()) - 1));
        const std::size_t to =
            in(0, 3) == 0 ? mask : static_cast<std::size_t>(in(0, static_cast<int>(ports.size()) - 1));
        const Port &from = ports[mask], &dst = ports[to];
        const Rect source{static_cast<i16>(in(-8, from.width)), static_cast<i16>(in(-8, from.height)),
                          static_cast<i16>(in(0, from.width + 8)), static_cast<i16>(in(0, from.height + 8))};
        const int x = in(-10, dst.width), y = in(-10, dst.height);
        u8 pattern[8];
        for (u8& row : pattern) row = static_cast<u8>(in(0, 3) == 0 ? 0xff : in(0, 255));
        const u16 mode = static_cast<u16>(in(0, 3));

        SetPort(dst.handle);
        Rect clip;
        GetClipRect(&clip);
        Pixels before = Read(ports);
        Pixels expected = before;
        for (int j = 0; j < source.height; ++j)
            for (int i = 0; i < source.width; ++i) {
                const int sx = source.x + i, sy = source.y + j, dx = x + i, dy = y + j;
                if (!Shows(ports, mask, sx, sy) || !Shows(ports, to, dx, dy)) continue;
                if (dx < clip.x || dy < clip.y || dx >= clip.x + clip.width || dy >= clip.y + clip.height) continue;
                if (!At(before, ports, mask, sx, sy).Get()) continue;
                const bool p = (pattern[dy & 7] >> (7 - (dx & 7))) & 1;
                const Place d = At(expected, ports, to, dx, dy);
                const bool modes[] = {p, d.Get() && !p, d.Get() != p, d.Get() || p};
                d.Set(modes[mode]);
            }
        SetPattern(pattern);
        SetPatternMode(mode);
        FillMask(from.handle, &source, static_cast<i16>(x), static_cast<i16>(y));
        ASSERT_TRUE(Read(ports) == expected)
            << "case " << n << ": mask " << mask << " into " << to << " mode " << mode << " source " << source.x << ","
            << source.y << " " << source.width << "x" << source.height << " at " << x << "," << y;
    }
}

TEST(FillMask, AMaskThatIsNoPortDrawsNothing) {
    test::TestMachine m;
    u16 error = 0;
    const u16 port = NewPort(20, 5, 0, &error), gone = NewPort(20, 5, 0, &error);
    DisposePort(gone, 0, &error);
    ASSERT_EQ(error, 0);
    SetPort(port);
    const Rect all{0, 0, 20, 5};
    for (u16 mask : {u16{0}, gone}) {
        FillMask(mask, &all, 0, 0);
        for (i16 y = 0; y < 5; ++y)
            for (i16 x = 0; x < 20; ++x) ASSERT_EQ(GetPixel(x, y), 0) << mask;
    }
}

}  // namespace
