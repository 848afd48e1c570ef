// The fill tool on pictures drawn into the canvas window, in process, and on a
// noise picture in the real program, against a reference fill of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/tools/flood_fill.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "tests/editor/tool_session.h"
#include "tests/editor/window_input.h"
#include "tests/support/editor.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"

namespace {

using test::kWindowY;
using test::PenDown;
using test::Pixels;
using test::Tap;
constexpr u16 kFill = 12;

// Draws `rows` ('#' black) into the window with its top-left at (x, y).
void Draw(int x, int y, const std::vector<std::string>& rows) {
    SetPort(editor.window);
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] == '#') SetPixel(static_cast<i16>(x + i), static_cast<i16>(y + j));
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows) s += r + "\n";
    return s;
}

int Black(const std::string& pixels) { return static_cast<int>(std::count(pixels.begin(), pixels.end(), '#')); }

int ViewBlack() {
    const Rect& v = editor.viewRect;
    return Black(Pixels(v.x, v.y, v.width, v.height));
}

// The window's pixels just outside the view, all around it.
std::string AroundView() {
    const Rect& v = editor.viewRect;
    return Pixels(v.x - 1, v.y - 1, v.width + 2, 1) + Pixels(v.x - 1, v.y + v.height, v.width + 2, 1) +
           Pixels(v.x - 1, v.y, 1, v.height) + Pixels(v.x + v.width, v.y, 1, v.height);
}

// Each case: a closed picture drawn at (200, 100) in the white view, the tap in it
// and the picture after a fill with black. Nothing outside the picture changes.
TEST(FloodFill, FillsTheFourConnectedWhiteRegionAndStopsAtItsBorder) {
    const struct {
        const char* name;
        int tapX, tapY;
        std::vector<std::string> before, after;
    } cases[] = {
        {"inside an outline with a diagonal gap",
         3,
         3,
         {"........", ".#####..", "#....#..", "#....#..", "#....#..", "######..", "........"},
         {"........", ".#####..", "######..", "######..", "######..", "######..", "........"}},
        {"on a line between two white areas",
         3,
         2,
         {"#######", "#..#..#", "#..#..#", "#..#..#", "#######"},
         {"#######", "#######", "#######", "#######", "#######"}},
        {"on a black pixel inside black",
         2,
         2,
         {"#####.", "#####.", "#####.", "#####.", "......"},
         {"#####.", "#####.", "#####.", "#####.", "......"}},
        {"a pocket behind touching only a span's rightmost pixel",
         1,
         1,
         {"########", "#.######", "#.####.#", "#......#", "########"},
         {"########", "########", "########", "########", "########"}},
        {"around a corner and back, leaving an enclosed pixel",
         1,
         4,
         {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#######"},
         {"#######", "#######", "#######", "###.###", "#######", "#######"}},
    };
    for (const auto& c : cases) {
        test::EditorMachine m(Tap(200 + c.tapX, 100 + c.tapY));
        editor.tool = kFill;
        Draw(200, 100, c.before);
        PenDown();
        const int w = static_cast<int>(c.before[0].size()), h = static_cast<int>(c.before.size());
        const std::string after = Pixels(200, 100, w, h);
        EXPECT_EQ(after, Joined(c.after)) << c.name;
        EXPECT_EQ(ViewBlack(), Black(after)) << c.name;
        EXPECT_EQ(editor.pending, 1) << c.name;
    }
}

// The marks on the copy end the search whatever the pattern leaves white.
TEST(FloodFill, AWhiteViewTakesThePatternUpToItsEdgesAndNoFurther) {
    const struct {
        u16 pattern;
        int black;  // of the 551 x 289 view
    } cases[] = {{0, 551 * 289}, {1, 0}, {2, (551 * 289) / 2}};
    for (const auto& c : cases) {
        test::EditorMachine m(Tap(300, 150));
        editor.tool = kFill;
        editor.currentPattern = c.pattern;
        SetPattern(editor.patternTable + 8 * c.pattern);
        const Rect& v = editor.viewRect;
        ASSERT_EQ(v.width, 551);
        ASSERT_EQ(v.height, 289);
        const std::string around = AroundView();
        PenDown();
        EXPECT_NEAR(ViewBlack(), c.black, 1) << c.pattern;
        EXPECT_EQ(AroundView(), around) << c.pattern;
        // The canvas beyond the view keeps its white pixels after the commit.
        CommitView();
        const u8* data = BitmapData(editor.canvas);
        int beyond = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x) {
                if (x < 551 && y < 289) continue;
                const std::size_t at = static_cast<std::size_t>(y) * BitmapRowBytes(editor.canvas) + (x / 16) * 2;
                const u16 word = dos::Peek16(data, at);
                beyond += (word >> (15 - x % 16)) & 1;
            }
        EXPECT_EQ(beyond, 0) << c.pattern;
    }
}

// The white pixels of a w x h picture four-connected to the pen-down point's row
// span (which holds the point even when it is black).
std::vector<std::vector<bool>> ReferenceFill(int x, int y, int w, int h, const std::function<bool(int, int)>& black) {
    std::vector<std::vector<bool>> filled(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
    auto white = [&](int i, int j) { return i >= 0 && i < w && j >= 0 && j < h && !black(i, j) && !filled[j][i]; };
    std::vector<std::pair<int, int>> todo{{x, y}};
    for (int i = x - 1; white(i, y); --i) todo.emplace_back(i, y);
    for (int i = x + 1; white(i, y); ++i) todo.emplace_back(i, y);
    for (auto [i, j] : todo) filled[j][i] = true;
    while (!todo.empty()) {
        const auto [i, j] = todo.back();
        todo.pop_back();
        for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (white(i + di, j + dj)) {
                filled[j + dj][i + di] = true;
                todo.emplace_back(i + di, j + dj);
            }
    }
    return filled;
}

std::vector<std::vector<bool>> ReferenceFill(int x, int y) {
    return ReferenceFill(x, y, test::kViewWidth, test::kViewHeight, test::Noise);
}

int Count(const std::vector<std::vector<bool>>& filled) {
    int n = 0;
    for (const auto& row : filled) n += static_cast<int>(std::count(row.begin(), row.end(), true));
    return n;
}

// The real program on the noise picture: each fill paints exactly the reference
// region, and Undo brings the picture back.
TEST(FloodFill, OnNoiseTheFilledSetIsTheFourConnectedRegion) {
    // A white pixel with a region of some size around it, and a black one.
    int wx = 10, wy = 10;
    while (Count(ReferenceFill(wx, wy)) < 30 || test::Noise(wx, wy)) ++wx;
    int bx = 300, by = 200;
    while (!test::Noise(bx, by)) ++bx;
    for (const auto& [x, y] : {std::pair{wx, wy}, {bx, by}}) {
        const std::string tap = test::places::Tap(test::places::Canvas(x, y));
        const auto shots = test::RunTools(test::kFill + tap + "SHOT\n" + test::kUndo + "SHOT\n", true);
        ASSERT_EQ(shots.size(), 2u);
        const auto filled = ReferenceFill(x, y);
        int wrong = 0;
        for (int j = 0; j < test::kViewHeight; ++j)
            for (int i = 0; i < test::kViewWidth; ++i)
                wrong += shots[0].Black(test::kViewX + i, test::kViewY + j) != (test::Noise(i, j) || filled[j][i]);
        EXPECT_EQ(wrong, 0) << x << "," << y << ": " << Count(filled) << " filled";
        EXPECT_EQ(
            test::DiffersFromNoise(shots[1], test::kViewX, test::kViewY, 0, 0, test::kViewWidth, test::kViewHeight), 0);
    }
}

// The view's pixels as they are now, row by row, true = black: a copy of the
// window in an off-screen port of the test's, read in its memory.
std::vector<std::vector<bool>> ViewPixels(u16 port) {
    const Rect& v = editor.viewRect;
    CopyBits(editor.window, port, &v, 0, 0);
    const u8* bits = dos::FarPointer(PortPixelSegment(GetWindowInfo(port)));
    const std::size_t rowBytes = (static_cast<std::size_t>(v.width) + 15) / 16 * 2;
    std::vector<std::vector<bool>> pixels(static_cast<std::size_t>(v.height), std::vector<bool>(v.width));
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            pixels[y][x] = (dos::Peek16(bits, y * rowBytes + 2 * (x / 16)) >> (15 - x % 16)) & 1;
    return pixels;
}

// Random pictures (outlines, bars, lines and noise at random densities), random
// points, patterns and pattern modes, each fill against a slow fill of its own:
// the region is the pen-down point's row span and what is four-connected to it,
// and there the pattern meets the picture in the pattern mode (patterns align to
// the window), everywhere else the picture stays.
TEST(FloodFill, RandomPicturesFillAsTheSlowReferenceDoes) {
    test::EditorMachine m;
    const Rect v = editor.viewRect;
    u16 error = 0;
    const u16 copy = NewPort(v.width, v.height, 0, &error), picture = NewPort(v.width, v.height, 0, &error);
    ASSERT_EQ(error, 0);
    std::mt19937 rng(1310);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 24; ++n) {
        SetPort(editor.window);
        SetPattern(editor.patternTable);  // black
        SetPatternMode(0);
        EraseRect(&v, 0);
        for (int k = in(0, 40); k > 0; --k) {
            const Rect r{static_cast<i16>(v.x + in(-20, v.width)), static_cast<i16>(v.y + in(-20, v.height)),
                         static_cast<i16>(in(1, 200)), static_cast<i16>(in(1, 120))};
            if (in(0, 3) == 0)
                PaintRect(&r, 0);
            else
                DrawFrame(1, &r, static_cast<u16>(in(0, 1) * 12));
        }
        for (int k = in(0, 30); k > 0; --k)
            DrawLine(static_cast<i16>(v.x + in(0, v.width)), static_cast<i16>(v.y + in(0, v.height)),
                     static_cast<i16>(v.x + in(0, v.width)), static_cast<i16>(v.y + in(0, v.height)));
        for (int k = in (0, 1) * in(0, 20000); k > 0; --k)
            SetPixel(static_cast<i16>(v.x + in(0, v.width - 1)), static_cast<i16>(v.y + in(0, v.height - 1)));
        const auto before = ViewPixels(copy);
        CopyBits(editor.window, picture, &v, 0, 0);

        for (int tap = 0; tap < 2; ++tap) {
            const int x = in(0, v.width - 1), y = in(0, v.height - 1);
            u8 pattern[8];
            for (u8& row : pattern) row = static_cast<u8>(in(0, 3) == 0 ? 0xff : in(0, 255));
            const u8 mode = static_cast<u8>(in(0, 3));
            SetPattern(pattern);
            SetPatternMode(mode);
            const Rect whole{0, 0, v.width, v.height};
            CopyBits(picture, editor.window, &whole, v.x, v.y);
            FloodFill(static_cast<i16>(v.x + x), static_cast<i16>(v.y + y));
            const auto after = ViewPixels(copy);

            const auto region = ReferenceFill(x, y, v.width, v.height, [&](int i, int j) { return before[j][i]; });
            int wrong = 0;
            for (int j = 0; j < v.height; ++j)
                for (int i = 0; i < v.width; ++i) {
                    bool expected = before[j][i];
                    if (region[j][i]) {
                        const int wx = v.x + i, wy = v.y + j;
                        const bool p = (pattern[wy & 7] >> (7 - (wx & 7))) & 1;
                        const bool modes[] = {p, expected && !p, expected != p, expected || p};
                        expected = modes[mode];
                    }
                    wrong += after[j][i] != expected;
                }
            EXPECT_EQ(wrong, 0) << "picture " << n << " tap " << tap << " at " << x << "," << y << " mode "
                                << static_cast<int>(mode);
        }
    }
}

}  // namespace
