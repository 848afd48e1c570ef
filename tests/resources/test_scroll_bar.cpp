// The canvas window's scroll bars, operated with the pen in the real program.
// The vertical bar lies at window (616, 46, 14, 289), the window at screen y 34:
// up arrow at screen y 80..93, thumb 95..108, track after it 109..353, down arrow
// 355..368; the view's corner at screen (64, 80).
#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace {

constexpr int kViewX = 64, kViewY = 80, kViewWidth = 551, kViewHeight = 289;

struct Case {
    const char* what;
    const char* pen;  // script lines that operate the bar
    int originY;      // where the view must end
};

TEST(ScrollBar, ThePenMovesTheViewAsTheBarAsks) {
    const Case cases[] = {
        {"a held arrow steps at once, then every 150 ms", "down 623 361\nwait 100\nwait 50\nwait 149\nup\n", 2},
        {"a tap on the track pages by 20", "down 623 200\nwait 1\nup\n", 20},
        {"a tap on an arrow steps once", "tap 623 361\n", 1},
        {"a tap on the track pages once", "tap 623 200\n", 20},
        {"the thumb follows the pen", "down 623 101\nwait 1\nmove 623 151\nup\n", 22},
        {"the up arrow stops at the top", "down 623 86\nwait 1\nwait 150\nup\n", 0},
        {"moving off the arrow stops the steps", "down 623 361\nwait 1\nmove 560 361\nwait 150\nwait 150\nup\n", 1},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
        const auto shot = dir.path() / "shot.pbm";
        const auto r = test::RunVelumark({.script = std::string(c.pen) + "shot " + shot.string() + "\n",
                                          .args = {picture.filename().string()},
                                          .cwd = dir.path()});
        EXPECT_EQ(r.status, 124) << c.what << "\n" << r.err;
        const auto screen = test::ReadPbm(shot);
        ASSERT_TRUE(screen) << c.what;
        EXPECT_EQ(test::DiffersFromNoise(*screen, kViewX, kViewY, 0, c.originY, kViewWidth, kViewHeight), 0) << c.what;
    }
}

}  // namespace

namespace {

// Drag the thumb down, page back up, press the thumb and lift: the bar looks as it
// did at the start, without an outline where the drag ended and with the thumb
// drawn plain.
TEST(ScrollBar, PressingTheThumbAgainLeavesNoGhost) {
    test::TempDir dir;
    const auto start = dir.path() / "start.pbm", end = dir.path() / "end.pbm";
    std::string script = "shot " + start.string() + "\ndown 623 101\nmove 623 160\nmove 623 260\nup\n";
    for (int i = 0; i < 6; ++i) script += "tap 623 97\n";  // pages, until the thumb is at the top
    script += "down 623 101\nup\nshot " + end.string() + "\n";
    const auto r = test::RunVelumark({.script = script, .cwd = dir.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    const auto a = test::ReadPbm(start), b = test::ReadPbm(end);
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (int y = 75; y < 375; ++y)
        for (int x = 612; x < 636; ++x) differing += a->Black(x, y) != b->Black(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
