// The event queue as the program sees it through the binding.
#include <gtest/gtest.h>

#include <array>

#include "abi/bytes.h"
#include "src/platform/events.h"
#include "tests/support/machine.h"

namespace {

using Record = std::array<u8, kEventRecordSize>;

// Fetches one event into a zeroed record, so no bytes of an earlier event can pass for this one's.
Record Next() {
    Record e{};
    test::NextEvent(e.data());
    return e;
}

u16 TypeOf(const Record& e) { return dos::Peek16(e.data(), 0); }

// The error starts at 1 so that the 0 checked afterwards must have been written by the call. Tests
// below use the same device.
TEST(Events, NothingQueuedGivesANullEventAtOnce) {
    test::TestMachine m("wait 5\n");
    Record e{};
    u16 error = 1;
    GetEvent(e.data(), &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(TypeOf(e), 3);
    EXPECT_EQ(GetEventWindow(), 0);
}

TEST(Events, APostedRecordComesBackUnchanged) {
    test::TestMachine m;
    Record posted;
    // Multiplying by the odd 0x11 gives neighbouring bytes different values (7, 0x18, 0x29), so a
    // shifted or dropped byte shows up. The type word is then overwritten with 7, a type that none
    // of the scripted events here has.
    for (std::size_t i = 0; i < posted.size(); ++i) posted[i] = static_cast<u8>(0x11 * i + 7);
    dos::Poke16(posted.data(), 0, 7);
    u16 error = 1;
    PostEvent(posted.data(), &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(Next(), posted);
}

// Types 1, 0 and 2 are pen down, move and lift. Byte 6 tells whether the pen is down, and the
// coordinates are signed words at 9 and 11. A lift has no position in the script, so it repeats
// the last one, (11, 22).
TEST(Events, PenEventsOutsideEveryWindowCarryScreenPoints) {
    test::TestMachine m("down 10 20\nmove 11 22\nup\n");
    const struct {
        u16 type;
        u8 state;
        i16 x, y;
    } expected[] = {{1, 1, 10, 20}, {0, 1, 11, 22}, {2, 0, 11, 22}};
    for (const auto& want : expected) {
        const Record e = Next();
        EXPECT_EQ(TypeOf(e), want.type);
        EXPECT_EQ(e[6], want.state) << "type " << want.type;
        EXPECT_EQ(dos::PeekI16(e.data(), 9), want.x);
        EXPECT_EQ(dos::PeekI16(e.data(), 11), want.y);
        EXPECT_EQ(GetEventWindow(), 0);
    }
}

// The code is the word at 7 and the flag at 17 tells how to read it: 0x3B with flag 1 is F1, while
// with flag 0 it would be a character. Enter counts as character 13.
TEST(Events, KeysCarryTheirCodeAndWhetherTheyAreCharacters) {
    test::TestMachine m("key a\nkey F1\nkey Alt-S\nkey Enter\n");
    const struct {
        u16 code;
        u16 nonCharacter;
    } expected[] = {{'a', 0}, {0x3B, 1}, {0x1F, 1}, {13, 0}};
    for (const auto& want : expected) {
        const Record e = Next();
        EXPECT_EQ(TypeOf(e), 4);
        EXPECT_EQ(e[6], 0);
        EXPECT_EQ(dos::Peek16(e.data(), 7), want.code);
        EXPECT_EQ(dos::Peek16(e.data(), 17), want.nonCharacter);
    }
}

TEST(Events, TrackPenReportsMovesThatAreNeverDeliveredAgain) {
    test::TestMachine m("drag 0 0 12 0 3\nkey x\n");
    ASSERT_EQ(TypeOf(Next()), 1);
    i16 x = 0, y = 0;
    u8 down = 0;
    u16 error = 1;
    // The drag covers 12 columns in 3 steps, giving 4, 8 and 12. The lift is one more report at 12
    // with `down` at 0, which is why the loop tests after the call and 12 appears twice.
    std::vector<i16> xs;
    do {
        TrackPen(&x, &y, &down, &error);
        EXPECT_EQ(error, 0);
        xs.push_back(x);
    } while (down);
    EXPECT_EQ(xs, (std::vector<i16>{4, 8, 12, 12}));
    EXPECT_EQ(TypeOf(Next()), 2) << "the lift is still delivered";
    EXPECT_EQ(TypeOf(Next()), 4) << "no pen-moved event comes between";
}

TEST(Events, AKeyDuringAStrokeWaitsForTheProgramWithoutStoppingTheStroke) {
    test::TestMachine m("down 1 1\nkey a\nmove 5 5\nup\n");
    ASSERT_EQ(TypeOf(Next()), 1);
    i16 x = 0, y = 0;
    u8 down = 1;
    u16 error;
    // One call for each remaining script line. The key is queued and leaves the pen down, the move
    // brings x to 5, and the lift clears `down`. Both queued events then come out in script order.
    for (int i = 0; i < 3; ++i) TrackPen(&x, &y, &down, &error);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(TypeOf(Next()), 4) << "the key, in the order it came";
    EXPECT_EQ(TypeOf(Next()), 2);
}

TEST(Events, AnInputLineWaitsUntilTheOneBeforeIsTakenIn) {
    test::TestMachine m("down 1 1\nup\n");
    ASSERT_EQ(TypeOf(Next()), 1);
    // The pen is down: TrackPen takes in the lift and queues it.
    i16 x, y;
    // Starts at 1 so that the 0 below can only come from the call.
    u8 down = 1;
    u16 error;
    TrackPen(&x, &y, &down, &error);
    EXPECT_EQ(down, 0);
    // Further tracking reads no more of the script while the lift is unfetched.
    TrackPen(&x, &y, &down, &error);
    EXPECT_EQ(TypeOf(Next()), 2);
}

}  // namespace
