// The caret and the pointer: what the platform asks the display to show. Neither
// is ever drawn into screen memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/display/frame.h"
#include "host/dos/memory.h"
#include "host/stylink/text/pointer.h"
#include "src/platform/text.h"
#include "tests/support/fonts.h"
#include "tests/support/machine.h"

namespace {

// Returns a copy, so a snapshot taken before a call can be compared with the screen after it.
std::vector<std::uint8_t> Screen(test::TestMachine& m) {
    const std::uint8_t* s = dos::FarPointer(m.platform().graphics.screenPixels);
    return {s, s + display::kScreenBytesPerRow * display::kScreenHeight};
}

// Setting the height and position and showing the caret are separate calls, and each leaves the
// others' values alone: after hiding, the display still holds the new position and height 12. The
// final comparison proves that no step touched screen memory.
TEST(Caret, ItsStateReachesTheDisplayAndNeverTheScreen) {
    test::TestMachine m;
    const auto before = Screen(m);
    EXPECT_EQ(IsCaretVisible(), 0);
    SetCaretHeight(12);
    SetCaretPosition(100, 40);
    ShowCaret(1);
    EXPECT_EQ(IsCaretVisible(), 1);
    EXPECT_EQ(m.display().caret(), (display::Caret{true, 100, 40, 12}));
    i16 x = 0, y = 0;
    GetCaretPosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 40);
    SetCaretPosition(-5, 395);  // partly off the screen is no failure
    ShowCaret(0);
    EXPECT_EQ(IsCaretVisible(), 0);
    EXPECT_EQ(m.display().caret(), (display::Caret{false, -5, 395, 12}));
    EXPECT_EQ(Screen(m), before);
}

TEST(Caret, TheWindowsPictureShowsItInverted) {
    std::vector<std::uint8_t> screen(display::kScreenBytesPerRow * display::kScreenHeight);
    // Column 0 is in the row's second byte: pixels are stored in little-endian words with the
    // leftmost pixel in the top bit, and that bit falls in byte 1.
    screen[10 * display::kScreenBytesPerRow + 1] = 0x80;  // (0, 10) black
    std::vector<std::uint32_t> frame(display::kScreenWidth * display::kScreenHeight);
    const std::vector<std::uint8_t> before = screen;
    // Expected counts are black pixels in column 0 over the whole frame. Five inverted rows give 5
    // - 1 = 4, because the one black pixel among them turns white. At row 398 only rows 398 and
    // 399 fit, so 2 + 1 = 3.
    const struct {
        display::Caret caret;
        int blackInColumn0;
    } cases[] = {
        {{true, 0, 8, 5}, 4},    // rows 8..12 inverted: the black (0, 10) turns white
        {{false, 0, 8, 5}, 1},   // hidden: nothing
        {{true, 0, 398, 9}, 3},  // cut at the bottom edge
        {{true, 0, 8, 0}, 1},    // no height
    };
    for (const auto& c : cases) {
        // Composed afresh for each case, since the caret is inverted into the frame itself and
        // would otherwise carry over into the next count.
        display::ComposeFrame(screen, nullptr, frame);
        display::DrawCaret(c.caret, frame);
        int black = 0;
        for (int y = 0; y < display::kScreenHeight; ++y)
            black += frame[y * display::kScreenWidth] == display::kFrameBlack;
        EXPECT_EQ(black, c.blackInColumn0) << c.caret.y;
    }
    display::DrawCaret({true, 700, 8, 5}, frame);  // off the screen
    EXPECT_EQ(screen, before);
}

TEST(Pointer, CursorResourcesBecomeThePointer) {
    const struct {
        std::uint16_t id;
        int hotX, hotY;
        bool emptyMask;
    } cases[] = {{0x8005, 1, 14, false}, {0x8006, 0, 0, false}, {0x8007, 2, 2, false},
                 {0x8008, 7, 7, true},   {0x800C, 1, 1, false}, {0x800D, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A new machine for each cursor, so that each first call replaces the platform's arrow and
        // returns null.
        test::TestMachine m;
        void* cursor = test::FontResource(c.id);
        EXPECT_EQ(SetPointerShape(cursor), nullptr);  // the platform's arrow was shown
        const display::Pointer& shown = m.display().pointer();
        EXPECT_EQ(shown.hotX, c.hotX);
        EXPECT_EQ(shown.hotY, c.hotY);
        // Compares with a value-initialised mask, that is, one with no bit set.
        EXPECT_EQ(shown.mask == decltype(shown.mask){}, c.emptyMask);
        EXPECT_NE(shown.image, decltype(shown.image){});
        // The call returns the shape it replaces, and null asks for the platform's arrow again.
        EXPECT_EQ(SetPointerShape(nullptr), cursor);
        EXPECT_EQ(m.display().pointer(), stylink::DefaultPointer());
    }
}

// Each row is one word with the leftmost pixel in bit 0x8000, so column 1 is 0x4000. Bytes swapped
// within the words would move these bits by eight columns.
TEST(Pointer, ThePencilsPictureAndMaskArriveAsWords) {
    test::TestMachine m;
    SetPointerShape(test::FontResource(0x8005));
    const display::Pointer& p = m.display().pointer();
    // The tip at (1, 14) is black and covered.
    EXPECT_TRUE(p.image[14] & 0x4000);
    EXPECT_TRUE(p.mask[14] & 0x4000);
    EXPECT_FALSE(p.mask[0] & 0x8000);  // the top-left corner is outside the pencil
}

TEST(Pointer, AFontThatIsNoCursorChangesNothing) {
    test::TestMachine m;
    void* pencil = test::FontResource(0x8005);
    SetPointerShape(pencil);
    // A copy, not a reference, so that it keeps the pencil even if a later call changed the
    // display's pointer.
    const display::Pointer shown = m.display().pointer();
    const std::vector<std::uint8_t> junk(64, 0xFF);
    for (void* shape : {test::FontResource(1001), test::TinyFont(), test::InFarMemory(junk)}) {
        // A refused shape also returns the one in use, so the return value alone does not tell
        // refusal from success; the display has to be compared as well.
        EXPECT_EQ(SetPointerShape(shape), pencil);
        EXPECT_EQ(m.display().pointer(), shown);
    }
}

}  // namespace
