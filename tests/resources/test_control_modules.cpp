// The canvas window's control modules drawing in the real platform: the tool
// button's highlight, and the scroll bar's thumb and hidden state.
#include <gtest/gtest.h>

#include <vector>

#include "src/editor/controls.h"
#include "src/editor/editor.h"
#include "src/editor/view.h"
#include "src/platform/controls.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/resources/resource_ids.h"
#include "tests/support/editor.h"

namespace {

// The window's pixels in the box, row by row.
std::vector<u16> Pixels(int x, int y, int w, int h) {
    SetPort(editor.window);
    std::vector<u16> pixels;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) pixels.push_back(GetPixel(static_cast<i16>(i), static_cast<i16>(j)));
    return pixels;
}

std::vector<u16> ControlPixels(const u8* record) {
    const Rect r = ControlRectOf(record);
    return Pixels(r.x - 1, r.y - 1, r.width + 2, r.height + 2);
}

TEST(ToolButtonModule, RedrawingAnUnchangedValueLeavesTheHighlight) {
    test::EditorMachine m;
    u8* brush = GetControl(editor.window, 0x8015);
    const auto highlighted = ControlPixels(brush);
    DrawControl(brush, 1);
    EXPECT_EQ(ControlPixels(brush), highlighted);
    SetControlValue(brush, 0);
    DrawControl(brush, 1);
    const auto normal = ControlPixels(brush);
    EXPECT_NE(normal, highlighted);
    DrawControl(brush, 1);
    EXPECT_EQ(ControlPixels(brush), normal);
    SetControlValue(brush, 1);
    DrawControl(brush, 1);
    EXPECT_EQ(ControlPixels(brush), highlighted);
}

TEST(ToolButtonModule, TheCaptionIsTheToolsPictureFromTheToolFont) {
    test::EditorMachine m;
    const auto shown = Pixels(10, 15, 16, 16);  // the pencil button, 0x800f, caption code 64

    u16 error = 0, unused;
    void* tools = LoadResource(0x8000, &unused, &error);
    ASSERT_EQ(error, 0);
    const u16 port = NewPort(16, 16, 0, &error);
    SetPort(port);
    void* previous = SetFont(tools);
    DrawText("@", 1, 0, 0);
    SetFont(previous);
    std::vector<u16> glyph;
    for (i16 y = 0; y < 16; ++y)
        for (i16 x = 0; x < 16; ++x) glyph.push_back(GetPixel(x, y));
    EXPECT_EQ(shown, glyph);
}

// White pixels in a 4 x 4 box in the middle of where a thumb at the top of the
// vertical bar would lie: the thumb's inside is white, the track is patterned.
bool ThumbAtTop(const u8* bar) {
    const int x = ControlRectOf(bar).x + 5, y = ControlRectOf(bar).y + 14 + 1 + 5;
    for (u16 p : Pixels(x, y, 4, 4))
        if (p != 0) return false;
    return true;
}

TEST(ScrollBarModule, AThumbOnlyWhenTheBarHasRangeAndRoom) {
    test::EditorMachine m;
    u8* bar = GetControl(editor.window, kVerticalBar);
    EXPECT_TRUE(ThumbAtTop(bar));

    SetControlMaximum(bar, 0);  // maximum = minimum
    DrawControl(bar, 0);
    EXPECT_FALSE(ThumbAtTop(bar));

    SetControlMaximum(bar, 111);
    Rect shorter = ControlRectOf(bar);
    shorter.height = 3 * 14 + 2 - 1;  // shorter than two arrows, a thumb and the gaps
    SetControlRectOf(bar, shorter);
    DrawControl(bar, 0);
    EXPECT_FALSE(ThumbAtTop(bar));
}

TEST(ScrollBarModule, AHiddenBarDrawsNothing) {
    test::EditorMachine m;
    u8* bar = GetControl(editor.window, kVerticalBar);
    SetPort(editor.window);
    const Rect r = ControlRectOf(bar);
    EraseRect(&r, 0);
    const auto blank = ControlPixels(bar);
    SetControlState(bar, kControlHidden);
    DrawControl(bar, 0);
    DrawControl(bar, 1);
    EXPECT_EQ(ControlPixels(bar), blank);
}

}  // namespace
