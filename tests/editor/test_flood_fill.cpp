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
std::vector<std::vector<u8>> ReferenceFill(int x, int y, int w, int h, const std::function<bool(int, int)>& black) {
    std::vector<std::vector<u8>> filled(static_cast<std::size_t>(h), std::vector<u8>(static_cast<std::size_t>(w)));
    auto white = [&](int i, int j) { return i >= 0 && i < w && j >= 0 && j < h && !black(i, j) && !filled[j][i]; };
    std::vector<std::pair<int, int>> todo{{x, y}};
    for (int i = x - 1; white(i, y); --i) todo.emplace_back(i, y);
    for (int i = x + 1; white(i, y); ++i) todo.emplace_back(i, y);
    for (auto [i, j] : todo) filled[j][i] = 1;
    while (!todo.empty()) {
        const auto [i, j] = todo.back();
        todo.pop_back();
        for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (white(i + di, j + dj)) {
                filled[j + dj][i + di] = 1;
                todo.emplace_back(i + di, j + dj);
            }
    }
    return filled;
}

std::vector<std::vector<u8>> ReferenceFill(int x, int y) {
    return ReferenceFill(x, y, test::kViewWidth, test::kViewHeight, test::Noise);
}

int Count(const std::vector<std::vector<u8>>& filled) {
    int n = 0;
    for (const auto& row : filled) n += static_cast<int>(std::count(row.begin(), row.end(), 1));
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

// The window's pixels as they are now, row after row, 1 = black: a copy of the
// window in an off-screen port of the test's, read in its memory.
std::vector<u8> WindowPixels(u16 port, const Rect& all) {
    CopyBits(editor.window, port, &all, 0, 0);
    const u8* bits = dos::FarPointer(PortPixelSegment(GetWindowInfo(port)));
    const std::size_t rowBytes = (static_cast<std::size_t>(all.width) + 15) / 16 * 2;
    std::vector<u8> pixels(static_cast<std::size_t>(all.width) * all.height);
    for (int y = 0; y < all.height; ++y)
        for (int x = 0; x < all.width; x += 16) {
            const u16 word = dos::Peek16(bits, y * rowBytes + 2 * (x / 16));
            for (int i = 0; i < 16 && x + i < all.width; ++i) pixels[y * all.width + x + i] = (word >> (15 - i)) & 1;
        }
    return pixels;
}

// Random pictures (outlines, bars, lines and noise at random densities), random
// points, patterns and pattern modes, each fill against a slow fill of its own:
// the region is the pen-down point's row span and what is four-connected to it
// within the view, and there the pattern meets the picture in the pattern mode
// (patterns align to the window); everywhere else in the window the picture
// stays. Half the views are the editor's own; the others have any size and place,
// reaching beyond the window now and then (the magnified mode's work area is
// small), so that the view's edges meet the words of memory in every way.
TEST(FloodFill, RandomPicturesFillAsTheSlowReferenceDoes) {
    test::EditorMachine m;
    const Rect view = editor.viewRect;
    Rect window;
    GetPortRect(editor.window, &window);
    const Rect all{0, 0, window.width, window.height};
    SetPort(editor.window);
    SetClipRect(nullptr);
    u16 error = 0;
    const u16 copy = NewPort(all.width, all.height, 0, &error), picture = NewPort(all.width, all.height, 0, &error);
    ASSERT_EQ(error, 0);
    std::mt19937 rng(1310);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 24; ++n) {
        Rect v = view;
        if (n % 2 == 1) {
            v = {static_cast<i16>(in(-8, all.width - 1)), static_cast<i16>(in(-8, all.height - 1)), 0, 0};
            v.width = static_cast<i16>(in(1, in(0, 1) ? 40 : all.width - v.x + 8));
            v.height = static_cast<i16>(in(1, in(0, 1) ? 40 : all.height - v.y + 8));
        }
        editor.viewRect = v;
        const int x0 = std::max<int>(v.x, 0), y0 = std::max<int>(v.y, 0);
        const int x1 = std::min<int>(v.x + v.width, all.width), y1 = std::min<int>(v.y + v.height, all.height);
        if (x1 <= x0 || y1 <= y0) continue;

        SetPort(editor.window);
        SetPattern(editor.patternTable);  // black
        SetPatternMode(0);
        EraseRect(&all, 0);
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
            SetPixel(static_cast<i16>(in(0, all.width - 1)), static_cast<i16>(in(0, all.height - 1)));
        const auto before = WindowPixels(copy, all);
        CopyBits(editor.window, picture, &all, 0, 0);

        for (int tap = 0; tap < 2; ++tap) {
            const int x = in(x0, x1 - 1), y = in(y0, y1 - 1);
            u8 pattern[8];
            for (u8& row : pattern) row = static_cast<u8>(in(0, 3) == 0 ? 0xff : in(0, 255));
            const u8 mode = static_cast<u8>(in(0, 3));
            SetPattern(pattern);
            SetPatternMode(mode);
            CopyBits(picture, editor.window, &all, 0, 0);
            FloodFill(static_cast<i16>(x), static_cast<i16>(y));
            const auto after = WindowPixels(copy, all);

            const auto region = ReferenceFill(x - x0, y - y0, x1 - x0, y1 - y0,
                                              [&](int i, int j) { return before[(y0 + j) * all.width + x0 + i]; });
            std::vector<u8> expected = before;
            for (int j = y0; j < y1; ++j) {
                const std::vector<u8>& filled = region[j - y0];
                for (int i = x0; i < x1; ++i) {
                    if (!filled[i - x0]) continue;
                    u8& e = expected[j * all.width + i];
                    const bool p = (pattern[j & 7] >> (7 - (i & 7))) & 1;
                    const bool modes[] = {p, e && !p, e != p, e || p};
                    e = modes[mode];
                }
            }
            int wrong = 0;
            for (std::size_t k = 0; k < after.size(); ++k) wrong += after[k] != expected[k];
            EXPECT_EQ(wrong, 0) << "picture " << n << " view " << v.x << "," << v.y << " " << v.width << "x" << v.height
                                << " tap " << tap << " at " << x << "," << y << " mode " << static_cast<int>(mode);
        }
        // A point outside the view fills nothing.
        const int outside[][2] = {{x0 - 1, y0}, {x1, y1 - 1}, {x0, y0 - 1}, {x1 - 1, y1}};
        const auto [ox, oy] = outside[in(0, 3)];
        CopyBits(picture, editor.window, &all, 0, 0);
        FloodFill(static_cast<i16>(ox), static_cast<i16>(oy));
        EXPECT_TRUE(WindowPixels(copy, all) == before) << "picture " << n << " at " << ox << "," << oy;
    }
}

}  // namespace
