// The real program run headless with the pen on the palette and the view, for the
// tools' scenario tests: the taps on the palette's buttons, and a run that gives
// back the screenshots its script took.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace test {

using places::kViewHeight, places::kViewWidth, places::kViewX, places::kViewY;

// Script lines that tap a palette button.
inline const std::string kPencil = places::Tap(places::kPencil);
inline const std::string kEraser = places::Tap(places::kEraser);
inline const std::string kLine = places::Tap(places::kLine);
inline const std::string kHand = places::Tap(places::kHand);
inline const std::string kBrush = places::Tap(places::kBrush);
inline const std::string kSpray = places::Tap(places::kSpray);
inline const std::string kFilledRectangle = places::Tap(places::kFilledRectangle);
inline const std::string kFilledOval = places::Tap(places::kFilledOval);
inline const std::string kRectangle = places::Tap(places::kRectangle);
inline const std::string kOval = places::Tap(places::kOval);
inline const std::string kUndo = places::Tap(places::kUndo);
inline const std::string kPatternMode = places::Tap(places::kPatternMode);
inline const std::string kCheckerWell = places::Tap(places::kCheckerWell);
inline const std::string kWhiteWell = places::Tap(places::kWhiteWell);
inline const std::string kText = places::Tap(places::kText);
inline const std::string kFill = places::Tap(places::kFill);
inline const std::string kMagnifier = places::Tap(places::kMagnifier);
inline std::string PenSize(int size) { return places::Tap(places::PenSize(size)); }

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
