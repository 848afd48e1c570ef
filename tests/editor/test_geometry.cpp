/*
 * Checks the editor's rectangle arithmetic against hand-worked results: spanning two points,
 * uniting, confining to bounds, and mapping window coordinates to the canvas. The first three work
 * on local values alone, while the mapping reads the global editor state, which is reset at the
 * end of its test.
 */
#include <gtest/gtest.h>

#include "src/editor/editor.h"

namespace {

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(EditorGeometry, RectFromPointsIncludesBothEnds) {
    // Both end points count and may come in either order: 10 and 25 give 25 - 10 + 1 = 16 columns,
    // 10 and 4 give 7 rows from 4.
    const struct {
        i16 x0, y0, x1, y1;
        Rect want;
    } cases[] = {
        {5, 5, 5, 5, {5, 5, 1, 1}},
        {10, 10, 25, 4, {10, 4, 16, 7}},
        {-3, 7, -8, -2, {-8, -2, 6, 10}},
    };
    for (const auto& c : cases) {
        Rect r;
        RectFromPoints(&r, c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(Same(r, c.want)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(EditorGeometry, UnionRectCoversBoth) {
    const Rect a{0, 0, 10, 10}, b{5, -5, 20, 5};
    Rect u;
    UnionRect(&a, &b, &u);
    EXPECT_TRUE(Same(u, {0, -5, 25, 15}));
}

TEST(EditorGeometry, ConfineRectKeepsTheSize) {
    const Rect bounds{0, 0, 640, 400};
    const struct {
        Rect r;
        Rect want;
    } cases[] = {
        {{-5, -5, 100, 100}, {0, 0, 100, 100}},
        {{600, 350, 100, 100}, {540, 300, 100, 100}},
        {{10, 10, 700, 50}, {-60, 10, 700, 50}},  // wider than its bounds: right edges meet
        {{20, 30, 40, 50}, {20, 30, 40, 50}},
    };
    for (const auto& c : cases) {
        Rect r = c.r;
        ConfineRect(&r, &bounds);
        EXPECT_TRUE(Same(r, c.want)) << r.x << "," << r.y;
    }
}

TEST(EditorGeometry, WindowToCanvasFollowsTheScrollOrigin) {
    editor.viewRect = {64, 46, 551, 289};
    editor.canvasRect = {30, 40, 551, 289};
    i16 x = 64, y = 50;
    // The view's corner comes off and the canvas origin goes on: y is 50 - 46 + 40 = 44.
    WindowToCanvas(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 44);
    editor = EditorState{};
}

}  // namespace
