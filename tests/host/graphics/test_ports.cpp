// Ports: making, finding and releasing them, the current port, per-port clips,
// and handles that are no port.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/platform/drawing.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "tests/host/graphics/art.h"
#include "tests/support/machine.h"

namespace {

// Makes ports with NewPort or from a record filled in by hand, draws through them and compares the
// result as text, '#' for a black pixel. A port's handle is the segment of its record, and
// GetWindowInfo turns it back into a pointer, or null when there is no port at that segment.
// SetPort picks the port that the clip, paint and line calls then act on, so the order of SetPort
// and drawing decides where pixels land. Every test needs a TestMachine of its own before its
// first port call.
Rect MakeRect(i16 x, i16 y, i16 w, i16 h) { return Rect{x, y, w, h}; }

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(Ports, NewPortIsWhiteSizedAndDisposable) {
    test::TestMachine m;
    // Starts at 1 so that the 0 checked after the call shows that NewPort wrote it.
    u16 error = 1;
    const u16 port = NewPort(21, 5, 0, &error);
    ASSERT_EQ(error, 0);
    ASSERT_NE(port, 0);
    const u8* record = GetWindowInfo(port);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(dos::Peek16(record, 0), 21);
    EXPECT_EQ(dos::Peek16(record, 2), 5);
    EXPECT_EQ(dos::Peek16(record, 6) & 1, 1);  // a port
    Rect r{};
    GetPortRect(port, &r);
    EXPECT_TRUE(Same(r, MakeRect(0, 0, 21, 5)));
    EXPECT_EQ(test::Art(port), test::Blank(21, 5));
    SetPort(port);
    i16 w = 0, h = 0;
    GetPortSize(&w, &h);
    EXPECT_EQ(w, 21);
    EXPECT_EQ(h, 5);

    // Disposing of the current port leaves the screen current.
    DisposePort(port, 0, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(GetPort(), GetScreenPort());
    EXPECT_EQ(GetWindowInfo(port), nullptr);
    // w and h still hold 21 and 5 here, so 640 x 400 can come only from the screen port that took
    // over.
    GetPortSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
}

TEST(Ports, NewPortRefusesEmptySizesAndSizesBeyondMemory) {
    const struct {
        i16 width, height;
        u16 error;
    } cases[] = {{0, 10, 13}, {10, 0, 13}, {-4, 10, 13}, {32767, 32767, 8}};
    // Zero and negative sides give error 13. 32767 x 32767 is a valid pair of sides, but at 4096
    // bytes a row it needs about 134 million bytes, so it fails with 8 instead.
    for (const auto& c : cases) {
        test::TestMachine m;
        u16 error = 0;
        EXPECT_EQ(NewPort(c.width, c.height, 1, &error), 0);
        EXPECT_EQ(error, c.error) << c.width << " x " << c.height;
    }
}

TEST(Ports, HandlesThatAreNoPortGiveErrorsAndChangeNothing) {
    test::TestMachine m;
    u16 error = 0;
    const u16 freed = NewPort(8, 8, 0, &error);
    DisposePort(freed, 0, &error);
    void* block = nullptr;
    AllocMemory(64, &block, &error);
    std::memset(block, 0, 64);  // a block, but flags 0: no port
    const u16 plain = dos::SegmentOf(block);
    const u16 live = NewPort(8, 8, 0, &error);

    // live + 1 is one segment on, 16 bytes into the record of a real port: being near a port is
    // not enough.
    for (u16 handle : {u16{0}, u16{0xffff}, freed, plain, static_cast<u16>(live + 1)}) {
        EXPECT_EQ(GetWindowInfo(handle), nullptr) << handle;
        error = 0;
        DisposePort(handle, 0, &error);
        EXPECT_EQ(error, 6) << handle;
        // The live port is made current first, so a SetPort that took the bad handle would show in
        // GetPort.
        SetPort(live);
        SetPort(handle);
        EXPECT_EQ(GetPort(), live) << handle;
        Rect r = MakeRect(1, 2, 3, 4);
        GetPortRect(handle, &r);
        EXPECT_TRUE(Same(r, MakeRect(0, 0, 0, 0)));
        const Rect all = MakeRect(0, 0, 8, 8);
        CopyBits(handle, live, &all, 0, 0);
        CopyBits(live, handle, &all, 0, 0);
    }
    // The screen is no one's to dispose of.
    DisposePort(GetScreenPort(), 0, &error);
    EXPECT_EQ(error, 6);
    EXPECT_NE(GetWindowInfo(GetScreenPort()), nullptr);
}

TEST(Ports, EachPortKeepsItsOwnClip) {
    test::TestMachine m;
    u16 error = 0;
    const u16 a = NewPort(10, 4, 0, &error);
    const u16 b = NewPort(10, 4, 0, &error);
    SetPort(a);
    const Rect clip = MakeRect(2, 1, 5, 2);
    SetClipRect(&clip);
    SetPort(b);
    Rect got{};
    GetClipRect(&got);
    EXPECT_TRUE(Same(got, MakeRect(0, 0, 10, 4)));
    const Rect all = MakeRect(0, 0, 10, 4);
    PaintRect(&all, 0);
    SetPort(a);
    GetClipRect(&got);
    EXPECT_TRUE(Same(got, clip));
    PaintRect(&all, 0);
    EXPECT_EQ(test::Art(a),
              "..........\n"
              "..#####...\n"
              "..#####...\n"
              "..........\n");
    EXPECT_EQ(test::Art(b), "##########\n##########\n##########\n##########\n");
    // CopyBits is clipped to the destination's clip.
    CopyBits(b, a, &all, 0, 0);
    // b is all black by now, so a copy that ignored a's clip would blacken the border too.
    EXPECT_EQ(test::Art(a),
              "..........\n"
              "..#####...\n"
              "..#####...\n"
              "..........\n");
    SetClipRect(nullptr);
    GetClipRect(&got);
    EXPECT_TRUE(Same(got, all));
}

TEST(Ports, AProgramBuiltBitmapPortIsAPort) {
    test::TestMachine m;
    u16 error = 0;
    // A 20 x 3 Bitmap's pixels (row bytes 4) and a record as the program builds one.
    void* pixels = nullptr;
    // A row of 20 pixels takes two words, 4 bytes. Three rows need 12 bytes, and the block has
    // room for 8 rows.
    AllocMemory(4 * 8, &pixels, &error);
    std::memset(pixels, 0, 32);
    void* record = nullptr;
    AllocMemory(64, &record, &error);
    std::memset(record, 0, 64);
    const auto segment = [](void* p) { return dos::SegmentOf(p); };
    dos::Poke16(record, 0, 20);
    dos::Poke16(record, 2, 3);
    dos::Poke16(record, 4, segment(pixels));
    dos::Poke16(record, 6, 3);
    SetRect(static_cast<Rect*>(static_cast<void*>(static_cast<u8*>(record) + 8)), 0, 0, 20, 3);
    // The rect at offset 8 gets the size, 20 and 3, while this one at 16 gets the last column and
    // row, 19 and 2.
    SetRect(static_cast<Rect*>(static_cast<void*>(static_cast<u8*>(record) + 16)), 0, 0, 19, 2);
    const u16 port = segment(record);
    EXPECT_EQ(GetWindowInfo(port), record);

    SetPort(port);
    DrawLine(0, 0, 19, 2);
    EXPECT_EQ(test::Art(port),
              "#####...............\n"
              ".....##########.....\n"
              "...............#####\n");
    // Pixel 0 of a row is bit 15 of the first word, stored second.
    EXPECT_EQ(static_cast<u8*>(pixels)[1], 0xf8);
    // The five black pixels that open row 0 make the word 0xf800, whose low byte comes first in
    // memory.
    EXPECT_EQ(static_cast<u8*>(pixels)[0], 0x00);
    FreeBlock(record, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(GetWindowInfo(port), nullptr);
}

}  // namespace
