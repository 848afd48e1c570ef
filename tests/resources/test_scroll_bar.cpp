// The canvas window's scroll bars, operated with the pen in the real program.
// The vertical bar lies at window (616, 46, 14, 289), the window at screen y 34:
// up arrow at screen y 80..93, thumb 95..108, track after it 109..353, down arrow
// 355..368; the view's corner at screen (64, 80).
#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

struct Case {
    const char* what;
    std::string pen;  // script lines that operate the bar
    int originY;      // where the view must end
};

TEST(ScrollBar, ThePenMovesTheViewAsTheBarAsks) {
    const Case cases[] = {
        {"a held arrow steps at once, then every 150 ms", Down(kDownArrow) + "wait 100\nwait 50\nwait 149\nup\n", 2},
        {"a tap on the track pages by 20", Down(kVerticalTrack) + "wait 1\nup\n", 20},
        {"a tap on an arrow steps once", Tap(kDownArrow), 1},
        {"a tap on the track pages once", Tap(kVerticalTrack), 20},
        {"the thumb follows the pen",
         Down(kVerticalThumb) + "wait 1\n" + Move({kVerticalThumb.x, kVerticalThumb.y + 50}) + "up\n", 22},
        {"the up arrow stops at the top", Down(kUpArrow) + "wait 1\nwait 150\nup\n", 0},
        {"moving off the arrow stops the steps",
         Down(kDownArrow) + "wait 1\n" + Move({560, kDownArrow.y}) + "wait 150\nwait 150\nup\n", 1},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
        const auto shot = dir.path() / "shot.pbm";
        const auto r = test::RunVelumark({.script = c.pen + "shot " + shot.string() + "\n",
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
    std::string script = "shot " + start.string() + "\n" + Down(kVerticalThumb) + Move({kVerticalThumb.x, 160}) +
                         Move({kVerticalThumb.x, 260}) + "up\n";
    for (int i = 0; i < 6; ++i) script += Tap(kVerticalTrackTop);  // pages, until the thumb is at the top
    script += Down(kVerticalThumb) + "up\nshot " + end.string() + "\n";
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
