// Saved screen areas: exactly the pixels saved come back, once.
#include <gtest/gtest.h>

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "tests/host/graphics/art.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kPicture = "#.##.#...#\n.#.#.###..\n##....#..#\n";

// Some pixels at the top-left and at the bottom-right corner of the current port.
void DrawPicture() {
    test::Paint(kPicture);
    DrawLine(630, 399, 639, 390);
}

const u8* Pixels(u16 port) { return dos::FarPointer(dos::Peek16(GetWindowInfo(port), 4)); }

TEST(ScreenBits, RestorePutsBackExactlyWhatWasSavedAndFreesIt) {
    const struct {
        Rect saved;
        i16 x, y;  // where it is put back
    } cases[] = {
        {{3, 1, 13, 4}, 3, 1},        {{-2, -1, 6, 3}, -2, -1},  // cut at the screen's edges
        {{633, 394, 9, 9}, 633, 394}, {{3, 1, 13, 4}, 20, 2},    // somewhere else
        {{0, 0, 640, 400}, 0, 0},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        DrawPicture();
        u16 error = 1;
        const u16 saved = SaveScreenBits(&c.saved, &error);
        ASSERT_EQ(error, 0);
        const Rect screen{0, 0, 640, 400};
        EraseRect(&screen, 0);
        RestoreScreenBits(saved, c.x, c.y, &error);
        EXPECT_EQ(error, 0);
        u16 again = 0;
        RestoreScreenBits(saved, c.x, c.y, &again);
        EXPECT_NE(again, 0) << "a handle restores once";

        // The saved part, cut to the screen, lands where CopyBits would put it.
        const u16 original = NewPort(640, 400, 0, &error);
        const u16 want = NewPort(640, 400, 0, &error);
        SetPort(original);
        DrawPicture();
        CopyBits(original, want, &c.saved, c.x, c.y);
        EXPECT_EQ(std::memcmp(Pixels(GetScreenPort()), Pixels(want), 32000), 0) << c.saved.x << "," << c.saved.y;
    }
}

TEST(ScreenBits, HandlesThatAreNoSavedAreaAreErrors) {
    test::TestMachine m;
    u16 error = 0;
    const u16 port = NewPort(4, 4, 0, &error);
    for (u16 handle : {u16{0}, u16{0xfff0}, port}) {
        error = 0;
        RestoreScreenBits(handle, 0, 0, &error);
        EXPECT_NE(error, 0) << handle;
    }
    EXPECT_NE(GetWindowInfo(port), nullptr);
    SaveScreenBits(nullptr, &error);
    EXPECT_NE(error, 0);
}

}  // namespace
