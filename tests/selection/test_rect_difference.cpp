// The strips between a rectangle's old and new far corner while its near corner
// stays: the strip across x (a) and the strip across y (b), each with the old
// far edge in it. Where the new rectangle reaches beyond the old on x, a spans the
// new height and b only the old width, so the corner beyond both belongs to a
// alone; where it pulls back on x, a spans only the old height and b the new width.
#include <gtest/gtest.h>

#include <array>

#include "src/selection/selection.h"

namespace {

TEST(RectDifference, TheStripsBetweenTheOldAndTheNewFarCorner) {
    const struct {
        const char* name;
        Point16 fixed, previous, current;
        u16 flags;
        Rect a, b;
    } cases[] = {
        {"wider and taller", {10, 20}, {30, 40}, {35, 50}, 0, {30, 20, 6, 31}, {10, 40, 21, 11}},
        {"narrower and shorter", {10, 20}, {35, 50}, {30, 40}, 3, {30, 20, 6, 31}, {10, 40, 21, 11}},
        {"wider and shorter", {10, 20}, {30, 50}, {35, 40}, 2, {30, 20, 6, 21}, {10, 40, 21, 11}},
        {"narrower and taller", {10, 20}, {35, 40}, {30, 50}, 1, {30, 20, 6, 21}, {10, 40, 21, 11}},
        {"only taller: a is the old right edge", {10, 20}, {30, 40}, {30, 50}, 0, {30, 20, 1, 31}, {10, 40, 21, 11}},
        {"unchanged: the old far edges", {10, 20}, {30, 40}, {30, 40}, 0, {30, 20, 1, 21}, {10, 40, 21, 1}},
        {"growing up and to the left", {50, 60}, {30, 40}, {25, 35}, 0, {25, 35, 6, 26}, {30, 35, 21, 6}},
        {"shrinking down and to the right", {50, 60}, {25, 35}, {30, 40}, 3, {25, 35, 6, 26}, {30, 35, 21, 6}},
        {"x crosses the fixed corner: both whole", {10, 20}, {30, 40}, {5, 50}, 1, {10, 20, 21, 21}, {5, 20, 6, 31}},
        {"y crosses the fixed corner: both whole", {10, 20}, {30, 40}, {35, 15}, 1, {10, 20, 21, 21}, {10, 15, 26, 6}},
    };
    for (const auto& c : cases) {
        Rect a{}, b{};
        EXPECT_EQ(RectDifference(&c.fixed, &c.previous, &c.current, &a, &b), c.flags) << c.name;
        EXPECT_EQ((std::array{a.x, a.y, a.width, a.height}), (std::array{c.a.x, c.a.y, c.a.width, c.a.height}))
            << c.name << ": a";
        EXPECT_EQ((std::array{b.x, b.y, b.width, b.height}), (std::array{c.b.x, c.b.y, c.b.width, c.b.height}))
            << c.name << ": b";
    }
}

}  // namespace
