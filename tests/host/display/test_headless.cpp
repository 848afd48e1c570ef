// The headless backend as a user of scripts meets it: through the real program, and
// its clock, Shift state and screenshots through the platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/dos/memory.h"
#include "src/platform/events.h"
#include "src/platform/start.h"
#include "tests/host/display/boxes.h"
#include "tests/support/files.h"
#include "tests/support/machine.h"
#include "tests/support/pbm.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

// One look for input. The first look of a fresh machine only brings the program to
// rest (its last event a null one); every look after that takes one script step.
void TakeInput() {
    u8 event[kEventRecordSize];
    u16 error = 1;
    GetEvent(event, &error);
    ASSERT_EQ(error, 0);
}

// A copy of the program whose resource container is cut short: it always meets a
// failure at start-up, so there is always a box to answer.
class FailingProgram {
public:
    FailingProgram() : path_(dir_.path() / "velumark") {
        std::filesystem::copy_file(VELUMARK_BINARY, path_);
        std::filesystem::resize_file(path_, std::filesystem::file_size(path_) - 1);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    test::TempDir dir_;
    std::filesystem::path path_;
};

TEST(Headless, AUsedUpScriptEndsTheRunWith124) {
    for (const char* script : {"", "wait 10\n# only a comment after\n"}) {
        const auto r = test::RunVelumark({.script = script});
        EXPECT_EQ(r.status, 124) << script;
        EXPECT_NE(r.err.find("stylink: input script ended\n"), std::string::npos) << r.err;
    }
}

// `close` is the window's close button: it asks what Exit asks.
TEST(Headless, TheCloseLineAsksWhatExitAsks) {
    const auto unchanged = test::RunVelumark({.script = "close\n"});
    EXPECT_EQ(unchanged.status, 0) << unchanged.err;
    const auto changed =
        test::RunVelumark({.script = test::places::Drag({200, 200}, {300, 250}) + "close\nkey Enter\n"});
    EXPECT_EQ(changed.status, 124) << changed.err;
    EXPECT_NE(changed.err.find("stylink: box \"Warning: Changes will be lost.\" [CANCEL|OK] -> 1"), std::string::npos)
        << changed.err;
}

TEST(Headless, ABadScriptLineEndsTheRunNamingTheLine) {
    const auto r = test::RunVelumark({.script = "wait 5\n\ntap 700 5\nkey Enter\n"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.status, 124);
    EXPECT_NE(r.err.find("velumark: input script line 3: "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << "the program must not have run: " << r.err;
}

TEST(Headless, AScriptThatCannotBeReadEndsTheRun) {
    const auto r = test::RunVelumark({.env = {{"STYLINK_INPUT", "/nonexistent/script.txt"}}});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("velumark: cannot read the input script /nonexistent/script.txt"), std::string::npos) << r.err;
}

// An error report's second button is EXIT, which Esc never takes: the report stays
// up until the script runs out.
TEST(Headless, EnterAnswersTheFirstButtonAndEscLeavesAReportUp) {
    FailingProgram program;
    {
        const auto r = test::RunVelumark({.script = "key Enter\n", .binary = program.path()});
        const auto boxes = test::BoxesIn(r.err);
        ASSERT_FALSE(boxes.empty()) << r.err;
        EXPECT_EQ(boxes[0].button, 1) << r.err;
    }
    const auto r = test::RunVelumark({.script = "key Esc\n", .binary = program.path()});
    EXPECT_TRUE(test::BoxesIn(r.err).empty()) << r.err;
    EXPECT_EQ(r.status, 124) << r.err;
}

TEST(Headless, ShotsArePbmPicturesAndRepeatable) {
    const std::string script = "shot first.pbm\nkey Enter\nwait 100\nshot second.pbm\nkey Enter\n";
    std::string shots[2][2];
    for (auto& run : shots) {
        test::TempDir dir;
        test::RunVelumark({.script = script, .cwd = dir.path()});
        const char* names[] = {"first.pbm", "second.pbm"};
        for (int i = 0; i < 2; ++i) {
            const auto picture = test::ReadPbm(dir.path() / names[i]);
            ASSERT_TRUE(picture) << names[i];
            EXPECT_EQ(picture->width, 640);
            EXPECT_EQ(picture->height, 400);
            run[i] = test::ReadFile(dir.path() / names[i]);
            EXPECT_EQ(run[i].substr(0, 11), "P4\n640 400\n");
            EXPECT_EQ(run[i].size(), 11u + 80 * 400);
        }
    }
    EXPECT_EQ(shots[0][0], shots[1][0]);
    EXPECT_EQ(shots[0][1], shots[1][1]);
}

TEST(Headless, AShotThatCannotBeWrittenEndsTheRunNamingTheLine) {
    const auto r = test::RunVelumark({.script = "wait 1\nshot /nonexistent/dir/x.pbm\n"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.status, 124);
    EXPECT_NE(r.err.find("input script line 2: cannot write /nonexistent/dir/x.pbm"), std::string::npos) << r.err;
}

// Screen words keep the leftmost pixel in bit 15 of a little-endian word; a shot
// has it in the top bit of the row's first byte.
TEST(Headless, AShotHoldsTheScreenPixelForPixel) {
    test::TempDir dir;
    const auto path = dir.path() / "screen.pbm";
    test::TestMachine m("shot " + path.string() + "\n");
    std::uint8_t* screen = dos::FarPointer(m.platform().graphics.screenPixels);
    const struct {
        int x, y;
    } black[] = {{0, 0}, {15, 0}, {16, 0}, {639, 0}, {7, 1}, {8, 1}, {320, 200}, {0, 399}, {639, 399}};
    for (const auto& p : black) screen[p.y * 80 + (p.x / 16) * 2 + (p.x % 16 < 8 ? 1 : 0)] |= 0x80 >> (p.x % 8);
    TakeInput();
    TakeInput();
    const auto picture = test::ReadPbm(path);
    ASSERT_TRUE(picture);
    for (const auto& p : black) EXPECT_TRUE(picture->Black(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(picture->CountBlack(0, 0, 640, 400), static_cast<int>(std::size(black)));
}

TEST(Headless, TheClockAndShiftMoveOnlyWhenTheScriptSays) {
    test::TestMachine m("wait 250\nshift down\nwait 50\nshift up\n");
    const struct {
        u32 nowMs;
        std::uint8_t shift;
    } after[] = {{250, 0}, {250, 0x02}, {300, 0x02}, {300, 0}};
    EXPECT_EQ(GetTickCount(), 0u);
    TakeInput();
    for (const auto& want : after) {
        TakeInput();
        EXPECT_EQ(GetTickCount(), want.nowMs);
        EXPECT_EQ(GetTickCount(), want.nowMs) << "reading the clock does not move it";
        EXPECT_EQ(m.display().ShiftFlags(), want.shift);
    }
}

}  // namespace
