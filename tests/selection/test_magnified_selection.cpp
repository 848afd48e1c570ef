// The selection in the magnified mode: strokes on the magnified display mark and
// move pixels of the actual-size work area, and switching the mode off puts a
// floating selection down into the canvas.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/display/script.h"
#include "src/editor/fat_bits.h"
#include "src/selection/transform.h"
#include "tests/selection/selection_session.h"

namespace {

using test::Noise;

// A stroke on the display between the cells of two work-area pixels.
void StrokeWork(test::SelectionSession& s, i16 x0, i16 y0, i16 x1, i16 y1) {
    WorkToDisplay(&x0, &y0);
    WorkToDisplay(&x1, &y1);
    // The middle of each cell.
    auto parsed = display::ParseScript(test::Stroke(x0 + 4, y0 + 4, x1 + 4, y1 + 4));
    ASSERT_TRUE(std::holds_alternative<std::vector<display::ScriptLine>>(parsed));
    s.machine.display().Append(std::get<std::vector<display::ScriptLine>>(std::move(parsed)));
    test::PenDown();
}

TEST(MagnifiedSelection, StrokesOnTheDisplayWorkInTheWorkAreaAndLeavingPutsTheSelectionDown) {
    test::SelectionSession s("");
    editor.lastPen = {static_cast<i16>(test::WX(100)), static_cast<i16>(test::WY(100))};
    SetFatBits(1);
    ASSERT_EQ(editor.fatBits, 1);
    const Rect work = editor.viewRect;
    const int cx = editor.canvasRect.x, cy = editor.canvasRect.y;  // the region's canvas origin
    StrokeWork(s, static_cast<i16>(work.x + 2), static_cast<i16>(work.y + 3), static_cast<i16>(work.x + 11),
               static_cast<i16>(work.y + 9));
    ASSERT_EQ(selection.state, kSelectionMarked);
    EXPECT_EQ(selection.rect.x, work.x + 2);
    EXPECT_EQ(selection.rect.width, 10);
    EXPECT_EQ(selection.rect.height, 7);
    ASSERT_NE(selection.bitmap, nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(test::BitmapBlack(selection.bitmap, x, y), Noise(cx + 2 + x, cy + 3 + y));
    EXPECT_EQ(OnSelectionBorder(static_cast<i16>(work.x + 4), static_cast<i16>(work.y + 6)), 0) << "2 pixels in";
    EXPECT_EQ(OnSelectionBorder(static_cast<i16>(work.x + 3), static_cast<i16>(work.y + 6)), 1);

    InvertSelection();
    ASSERT_EQ(selection.state, kSelectionFloating);
    // Dragged by (20, 10) work-area pixels from inside the band.
    StrokeWork(s, static_cast<i16>(work.x + 6), static_cast<i16>(work.y + 6), static_cast<i16>(work.x + 26),
               static_cast<i16>(work.y + 16));
    EXPECT_EQ(selection.rect.x, work.x + 22);
    SetFatBits(0);
    EXPECT_EQ(selection.state, kSelectionDropped);
    ASSERT_EQ(editor.fatBits, 0);
    EXPECT_TRUE(test::CanvasHolds([&](int x, int y) {
        const int rx = x - cx, ry = y - cy;
        if (test::InBox(rx, ry, 22, 13, 10, 7)) return !Noise(x - 20, y - 10);
        if (test::InBox(rx, ry, 2, 3, 10, 7)) return false;
        return Noise(x, y);
    })) << "put down inverted where it was dragged, white where it was lifted";
}

}  // namespace
