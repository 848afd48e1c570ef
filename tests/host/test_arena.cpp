/*
 * Checks how the arena hands out blocks by segment, in paragraphs of 16 bytes: where blocks start,
 * how freed space is used again, and how it answers with 0 or false when it has no room or is
 * given something that is not a live block.
 */
#include <gtest/gtest.h>

#include "host/dos/arena.h"

namespace {

TEST(Arena, BlocksStartAtOffsetZeroAndDoNotOverlap) {
    dos::Arena arena;
    const dos::Segment a = arena.Allocate(100);
    const dos::Segment b = arena.Allocate(1);
    const dos::Segment c = arena.Allocate(32017);
    ASSERT_NE(a, 0);
    EXPECT_GE(b, a + 7);  // 100 bytes take 7 paragraphs
    EXPECT_GE(c, b + 1);
    EXPECT_EQ(arena.SegmentOf(arena.At(c)), c);
    EXPECT_EQ(arena.SegmentOf(arena.At(c) + 1), 0) << "only paragraph starts have a segment";
}

TEST(Arena, FreedRunsAreReused) {
    dos::Arena arena;
    const dos::Segment a = arena.Allocate(64);
    const dos::Segment b = arena.Allocate(64);
    ASSERT_TRUE(arena.Free(a));
    // The freed run has 4 paragraphs and 48 bytes take 3 of them, so the one left over cannot hold
    // the next 64 bytes.
    EXPECT_EQ(arena.Allocate(48), a);
    EXPECT_NE(arena.Allocate(64), a);
    EXPECT_TRUE(arena.IsBlock(b));
}

TEST(Arena, FreeingWhatIsNoLiveBlockFails) {
    dos::Arena arena;
    const dos::Segment a = arena.Allocate(64);
    EXPECT_FALSE(arena.Free(a + 1)) << "inside a block";
    EXPECT_FALSE(arena.Free(0x9000)) << "never allocated";
    EXPECT_TRUE(arena.Free(a));
    EXPECT_FALSE(arena.Free(a)) << "freed twice";
}

TEST(Arena, ExhaustionGivesNoBlock) {
    dos::Arena arena;
    int blocks = 0;
    while (arena.Allocate(65535) != 0) ++blocks;
    // 65535 bytes round up to 4096 paragraphs, and 16 * 4096 is 65536, the number of paragraphs in
    // 1 MiB.
    EXPECT_EQ(blocks, 16) << "1 MiB of segments, less the vector table's page";
    EXPECT_EQ(arena.Allocate(16), 0) << "no segment is left to start a block at";
}

}  // namespace
