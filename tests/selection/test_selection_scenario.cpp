// The selection in the real program: the tool chosen on the palette, a rectangle
// dragged out, the Edit menu's commands, and what the files saved then hold as
// another program reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/ppm.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// The file's pixels as pcxtoppm reads them, and its size.
struct Read {
    int width = 0, height = 0;
    std::vector<bool> black;
};
Read ReadWithNetpbm(const std::filesystem::path& pcx) {
    Read r;
    const auto ppm = pcx.parent_path() / "read.ppm";
    EXPECT_EQ(std::system(("pcxtoppm " + pcx.string() + " > " + ppm.string() + " 2>/dev/null").c_str()), 0);
    EXPECT_TRUE(test::ReadPpm(ppm, &r.width, &r.height, &r.black));
    return r;
}

TEST(SelectionScenario, CutPasteAndDragThenSaveWritesTheMovedPixels) {
    test::TempDir dir;
    const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    // The paste lands at the view's top-left and is dragged by (200, 150).
    const std::string script = Tap(kSelection) + Drag(Canvas(20, 30), Canvas(119, 49)) + Choose(kEditX, kCutItem) +
                               Choose(kEditX, kPasteItem) + Drag(Canvas(10, 10), Canvas(210, 160)) + "key Alt-S\n";
    const test::RunResult r =
        test::RunVelumark({.script = script, .args = {picture.filename().string()}, .cwd = dir.path()});
    ASSERT_EQ(r.status, 124) << r.err;
    const auto [width, height, black] = ReadWithNetpbm(picture);
    ASSERT_EQ(width, 640);
    auto inside = [](int x, int y, int left, int top) {
        return x >= left && x < left + 100 && y >= top && y < top + 20;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool want = test::Noise(x, y);
            if (inside(x, y, 20, 30)) want = false;
            if (inside(x, y, 200, 150)) want = test::Noise(x - 180, y - 120);
            ASSERT_EQ(black[static_cast<std::size_t>(y) * width + x], want) << x << "," << y;
        }
}

TEST(SelectionScenario, CopyToFileOfARotatedSelectionWritesItTurned) {
    test::TempDir dir;
    const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    const std::string script = Tap(kSelection) + Drag(Canvas(20, 30), Canvas(119, 49)) + Choose(kEditX, kRotateItem) +
                               Choose(kEditX, kCopyToFileItem) + "type TURNED.PCX\nkey Enter\n";
    const test::RunResult r =
        test::RunVelumark({.script = script, .args = {picture.filename().string()}, .cwd = dir.path()});
    ASSERT_EQ(r.status, 124) << r.err;
    const auto [width, height, black] = ReadWithNetpbm(dir.path() / "turned.pcx");
    ASSERT_EQ(width, 20);
    ASSERT_EQ(height, 100);
    // Clockwise about the top-left: (x, y) of the file shows canvas (20 + y, 49 - x).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(black[static_cast<std::size_t>(y) * width + x], test::Noise(20 + y, 49 - x)) << x << "," << y;
}

}  // namespace
