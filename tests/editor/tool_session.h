// The real program run headless with the pen on the palette and the view, for the
// tools' scenario tests: where the palette's buttons are on the screen, and a run
// that gives back the screenshots its script took.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace test {

// The view's top-left corner on the screen and its size for a 640 x 400 canvas.
inline constexpr int kViewX = 64, kViewY = 80, kViewWidth = 551, kViewHeight = 289;

// Script lines that tap a palette button (screen coordinates of its centre).
inline constexpr const char* kPencil = "tap 18 57\n";
inline constexpr const char* kEraser = "tap 38 57\n";
inline constexpr const char* kLine = "tap 18 77\n";
inline constexpr const char* kHand = "tap 38 97\n";
inline constexpr const char* kBrush = "tap 18 117\n";
inline constexpr const char* kSpray = "tap 38 117\n";
inline constexpr const char* kFilledRectangle = "tap 18 137\n";
inline constexpr const char* kFilledOval = "tap 38 137\n";
inline constexpr const char* kRectangle = "tap 18 157\n";
inline constexpr const char* kOval = "tap 38 157\n";
inline constexpr const char* kUndo = "tap 18 197\n";
inline constexpr const char* kPatternMode = "tap 18 217\n";
inline constexpr const char* kCheckerWell = "tap 116 55\n";
inline constexpr const char* kWhiteWell = "tap 96 55\n";
inline constexpr const char* kText = "tap 18 97\n";
inline constexpr const char* kFill = "tap 38 177\n";
inline constexpr const char* kMagnifier = "tap 38 197\n";
// Pen sizes 1 to 6.
inline std::string PenSize(int size) {
    static constexpr int kRows[] = {249, 257, 265, 273, 281, 288};
    return "tap 20 " + std::to_string(kRows[size - 1]) + "\n";
}

struct ToolRun {
    std::vector<Picture> shots;
    std::string saved;  // the picture's file as the run left it (NOISE.PCX, or NONAME.PCX)
};

// Runs `script`, in which each line "SHOT" takes a screenshot, on a blank canvas
// or on a noise picture of the size given; returns the shots in order and the
// picture's file.
inline ToolRun RunToolsAndSave(const std::string& script, bool noise = false, int width = 640, int height = 400) {
    TempDir dir;
    std::string full;
    int count = 0;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        const std::string line = script.substr(start, end - start);
        full += line == "SHOT" ? "shot " + (dir.path() / (std::to_string(count++) + ".pbm")).string() : line;
        full += '\n';
        start = end + 1;
    }
    RunOptions options{.script = full, .cwd = dir.path()};
    if (noise) options.args = {WriteNoisePcx(dir.path(), "NOISE.PCX", width, height).filename().string()};
    const RunResult r = RunVelumark(options);
    EXPECT_EQ(r.status, 124) << r.err;
    ToolRun run;
    for (int i = 0; i < count; ++i) {
        auto shot = ReadPbm(dir.path() / (std::to_string(i) + ".pbm"));
        EXPECT_TRUE(shot) << "shot " << i;
        run.shots.push_back(shot ? *shot : Picture{640, 400, std::vector<std::uint8_t>(80 * 400)});
    }
    run.saved = test::ReadFile(dir.path() / (noise ? "noise.pcx" : "noname.pcx"));
    return run;
}

inline std::vector<Picture> RunTools(const std::string& script, bool noise = false, int width = 640, int height = 400) {
    return RunToolsAndSave(script, noise, width, height).shots;
}

// Black pixels of the noise picture under the screen's w x h box at (x, y) while
// the view shows the picture from its top-left corner.
inline int NoiseBlack(int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += Noise(i - kViewX, j - kViewY);
    return n;
}

// Pixels of the w x h box at (x, y) that differ between two shots.
inline int Differing(const Picture& a, const Picture& b, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += a.Black(i, j) != b.Black(i, j);
    return n;
}

// Pixels outside the view that differ between two shots, leaving out the position
// read-out, which follows the pen.
inline int DifferingOutsideView(const Picture& a, const Picture& b) {
    return Differing(a, b, 0, 0, 640, 400) - Differing(a, b, kViewX, kViewY, kViewWidth, kViewHeight) -
           Differing(a, b, 340, 46, 300, 20);
}

}  // namespace test
