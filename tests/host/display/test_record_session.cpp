// STYLINK_RECORD: a session in the real SDL window under a private Xvfb, driven by
// xdotool as a user would (strokes, a menu choice, typed text, a selection lifted
// with Shift), written down as a headless script; replayed headless, it gives the
// window's last frame exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/run.h"

#include "tests/host/display/xvfb.h"  // last: Xlib's macros would upset the headers above

namespace {

class RecordedSession : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!test::Installed(tool)) GTEST_SKIP() << tool << " is missing";
        server_ = std::make_unique<test::Xvfb>();
        ASSERT_TRUE(server_->running()) << "Xvfb did not start";
    }

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The program in its window, recording into `record`, from the directory `dir`.
    void Start(const std::filesystem::path& dir, const std::filesystem::path& record) {
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            if (chdir(dir.c_str()) != 0) _exit(127);
            setenv("DISPLAY", server_->display().c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("STYLINK_DISPLAY", "sdl", 1);
            setenv("STYLINK_SCALE", "1", 1);
            setenv("STYLINK_RECORD", record.c_str(), 1);
            execl(VELUMARK_BINARY, VELUMARK_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        setenv("DISPLAY", server_->display().c_str(), 1);
        for (int i = 0; i < 1000 && !window_; ++i) {
            usleep(10000);
            window_ = test::FindWindow("NONAME.PCX - Velumark");
        }
        ASSERT_TRUE(window_) << "no window titled for a new picture";
        ASSERT_TRUE(test::Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^NONAME.PCX - Velumark$"}));
    }

    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_TRUE(test::Run(args)) << args[1];
    }
    // The pointer to screen pixel (x, y) of the window, at scale 1.
    void MoveTo(int x, int y) {
        Xdotool({"mousemove", "--window", std::to_string(*window_), std::to_string(x), std::to_string(y)});
    }
    // A press, moves and a release, each through the server's input as a user's are.
    void Stroke(const std::vector<std::pair<int, int>>& points) {
        MoveTo(points[0].first, points[0].second);
        Xdotool({"mousedown", "1"});
        for (std::size_t i = 1; i < points.size(); ++i) MoveTo(points[i].first, points[i].second);
        Xdotool({"mouseup", "1"});
    }

    // The window as it shows itself once the program has taken in the input up to
    // `lastLine` of the recording and the picture has stopped changing.
    std::optional<test::Picture> SettledFrame(const std::filesystem::path& dir, const std::filesystem::path& record,
                                              const std::string& lastLine) {
        for (int i = 0; i < 300 && test::ReadFile(record).find(lastLine) == std::string::npos; ++i) usleep(100000);
        std::optional<test::Picture> last;
        for (int i = 0; i < 50; ++i) {
            usleep(200000);
            const auto path = dir / "window.pbm";
            if (!test::Run({"import", "-window", std::to_string(*window_), path.string()})) continue;
            auto now = test::ReadPbm(path);
            if (now && last && now->rows == last->rows) return now;
            last = std::move(now);
        }
        return std::nullopt;
    }

    std::unique_ptr<test::Xvfb> server_;
    pid_t pid_ = -1;
    std::optional<unsigned long> window_;
};

TEST_F(RecordedSession, ReplaysHeadlessToTheWindowsLastFrame) {
    test::TempDir dir;
    const auto record = dir.path() / "session.txt";
    ASSERT_NO_FATAL_FAILURE(Start(dir.path(), record));

    Stroke({{200, 200}, {240, 230}, {300, 210}, {330, 250}});
    Stroke({{300, 300}, {350, 320}});
    // Edit > Undo takes the second stroke back.
    Stroke({{50, 25}, {50, 43}});
    // The text tool, a tap where the text goes, text with Shift.
    Stroke({{18, 97}});
    Stroke({{150, 150}});
    Xdotool({"windowfocus", "--sync", std::to_string(*window_)});
    Xdotool({"type", "Hi5"});
    // The selection tool marks the first stroke; lifted with Shift held, it leaves
    // a copy behind, which the program knows only by reading Shift.
    Stroke({{38, 77}});
    Stroke({{190, 190}, {260, 230}, {340, 260}});
    Xdotool({"keydown", "Shift_L"});
    Stroke({{260, 220}, {280, 260}, {300, 300}});
    Xdotool({"keyup", "Shift_L"});
    // The pencil again puts the selection down; then the pointer leaves.
    Stroke({{18, 57}});
    Stroke({{400, 150}, {420, 170}});
    Xdotool({"mousemove", "1279", "1023"});
    const auto frame = SettledFrame(dir.path(), record, "down 400 150\n");
    ASSERT_TRUE(frame) << "the window never settled";
    ASSERT_EQ(frame->width, 640);
    ASSERT_EQ(frame->height, 400);

    const std::string session = test::ReadFile(record);
    for (const char* line : {"\ndown 200 200\n", "\nkey H\n", "\nkey 5\n", "\nshift down\n", "\nwait "})
        EXPECT_NE(session.find(line), std::string::npos) << line << " in\n" << session;
    const auto shot = dir.path() / "replay.pbm";
    const auto replay = test::RunVelumark({.script = session + "shot " + shot.string() + "\n"});
    EXPECT_EQ(replay.status, 124) << replay.err;
    const auto replayed = test::ReadPbm(shot);
    ASSERT_TRUE(replayed);
    EXPECT_GT(replayed->CountBlack(64, 80, 500, 280), 50) << "the strokes and the text are there";
    int differ = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) differ += replayed->Black(x, y) != frame->Black(x, y);
    EXPECT_EQ(differ, 0) << session;
}

// Presses on a scroll arrow, held and of no length at all: each steps the view at
// least once in the window, and the recording replays headless to the same frame,
// since a wait while the pen is held passes there as the window's time did.
TEST_F(RecordedSession, ScrollArrowPressesReplayToTheSameFrame) {
    test::TempDir dir;
    const auto record = dir.path() / "session.txt";
    ASSERT_NO_FATAL_FAILURE(Start(dir.path(), record));
    Stroke({{18, 57}});    // the pencil
    Stroke({{200, 100}});  // a dot at canvas (136, 20)
    MoveTo(606, 376);      // the horizontal bar's right arrow
    for (const int heldMs : {60, 230}) {
        Xdotool({"mousedown", "1"});
        usleep(heldMs * 1000);
        Xdotool({"mouseup", "1"});
    }
    Xdotool({"click", "1"});
    Stroke({{400, 150}});
    Xdotool({"mousemove", "1279", "1023"});
    const auto frame = SettledFrame(dir.path(), record, "down 400 150\n");
    ASSERT_TRUE(frame) << "the window never settled";
    int dotX = -1;
    for (int x = 64; x < 200 && dotX < 0; ++x)
        if (frame->Black(x, 100)) dotX = x;
    EXPECT_GE(200 - dotX, 3) << "each press stepped, the click too";

    const std::string session = test::ReadFile(record);
    const auto shot = dir.path() / "replay.pbm";
    const auto replay = test::RunVelumark({.script = session + "shot " + shot.string() + "\n"});
    EXPECT_EQ(replay.status, 124) << replay.err;
    const auto replayed = test::ReadPbm(shot);
    ASSERT_TRUE(replayed);
    EXPECT_TRUE(replayed->rows == frame->rows) << session;
}

}  // namespace
