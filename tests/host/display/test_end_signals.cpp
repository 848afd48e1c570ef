// SIGTERM, SIGHUP and SIGINT reaching the program in its window under a private
// Xvfb, in the middle of a stroke and at rest: it keeps the picture as the window
// shows it in a recovery copy, then ends as by the signal. Input comes from
// xdotool as a user's would.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/ppm.h"
#include "tests/support/run.h"

#include "tests/host/display/xvfb.h"  // last: Xlib's macros would upset the headers above

namespace {

constexpr int kViewX = 64, kViewY = 80, kViewWidth = 551, kViewHeight = 289;

// The program's window at scale 1 as the X server shows it, pointer included.
std::optional<test::Picture> Capture(const std::filesystem::path& dir, unsigned long window) {
    const auto path = dir / "window.pbm";
    if (!test::Run({"import", "-window", std::to_string(window), path.string()})) return std::nullopt;
    return test::ReadPbm(path);
}

// The program under test, killed when a failed assertion leaves it running.
struct Program {
    pid_t pid = -1;
    ~Program() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return test::Run(args).has_value();
}

TEST(EndSignals, KeepTheWindowsPictureAndEndAsTheSignal) {
    if (!test::Installed("Xvfb") || !test::Installed("xdotool") || !test::Installed("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";
    test::Xvfb server;
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    enum class Moment { MidStroke, AtRest, InFileDialog };
    const struct {
        int signal;
        Moment moment;
    } cases[] = {{SIGTERM, Moment::MidStroke},   {SIGHUP, Moment::MidStroke}, {SIGINT, Moment::MidStroke},
                 {SIGTERM, Moment::AtRest},      {SIGHUP, Moment::AtRest},    {SIGINT, Moment::AtRest},
                 {SIGTERM, Moment::InFileDialog}};
    for (const auto& c : cases) {
        const bool midStroke = c.moment == Moment::MidStroke;
        const std::string what = std::string(strsignal(c.signal)) + (midStroke                    ? " mid-stroke"
                                                                     : c.moment == Moment::AtRest ? " at rest"
                                                                                                  : " in Save As");
        test::TempDir dir;
        const auto state = dir.path() / "state";
        Program program;
        const pid_t pid = fork();
        if (pid == 0) {
            const int err = open((dir.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, 2);
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("STYLINK_DISPLAY", "sdl", 1);
            setenv("STYLINK_SCALE", "1", 1);
            setenv("STYLINK_STATE", state.c_str(), 1);
            execl(VELUMARK_BINARY, VELUMARK_BINARY, "pic.pcx", static_cast<char*>(nullptr));
            _exit(127);
        }
        program.pid = pid;
        std::optional<unsigned long> window;
        for (int i = 0; i < 1000 && !window; ++i) {
            usleep(10000);
            window = test::FindWindow("PIC.PCX - Velumark");
        }
        ASSERT_TRUE(window) << what << ": no window titled PIC.PCX - Velumark";
        const std::string w = std::to_string(*window);
        ASSERT_TRUE(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^PIC.PCX - Velumark$"}));
        // The pencil, then a line from (100, 100) to (200, 120) with the button held.
        ASSERT_TRUE(Xdotool({"mousemove", "--window", w, "18", "57", "click", "1"}));
        ASSERT_TRUE(Xdotool({"mousemove", "--window", w, "100", "100", "mousedown", "1", "mousemove", "--window", w,
                             "150", "110", "mousemove", "--window", w, "200", "120"}));
        if (!midStroke) {
            ASSERT_TRUE(Xdotool({"mouseup", "1", "mousemove", "1279", "1023"}));
        }
        // What the window shows once the line is there and the window shows no change.
        std::optional<test::Picture> shown, before;
        for (int i = 0; i < 200; ++i) {
            before = std::move(shown);
            shown = Capture(dir.path(), *window);
            if (shown && before && shown->width == 640 && shown->Black(170, 114) && shown->rows == before->rows) break;
            usleep(20000);
        }
        ASSERT_TRUE(shown && shown->width == 640 && shown->Black(170, 114)) << what << ": the line never showed";
        if (c.moment == Moment::InFileDialog) {
            // File, Save As: the file dialog's own loop has the signal; it goes as
            // Cancel would, and the copy is the picture the dialog covers.
            ASSERT_TRUE(Xdotool({"mousemove", "--window", w, "15", "25", "mousedown", "1", "mousemove", "--window", w,
                                 "15", "75", "mouseup", "1"}));
            std::optional<test::Picture> dialog;
            for (int i = 0; i < 200 && !(dialog && dialog->width == 640 && dialog->rows != shown->rows); ++i) {
                usleep(20000);
                dialog = Capture(dir.path(), *window);
            }
            ASSERT_TRUE(dialog && dialog->rows != shown->rows) << what << ": the dialog never showed";
        }

        kill(pid, c.signal);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 1000 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(10000);
        ASSERT_EQ(ended, pid) << what << ": the program did not end";
        program.pid = -1;
        const std::string err = test::ReadFile(dir.path() / "err");
        ASSERT_TRUE(WIFSIGNALED(status)) << what << ": ended with status " << WEXITSTATUS(status) << "\n" << err;
        EXPECT_EQ(WTERMSIG(status), c.signal) << what;

        std::vector<std::filesystem::path> copies;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(state / "recovery", ec))
            if (e.path().extension() == ".pcx") copies.push_back(e.path());
        ASSERT_EQ(copies.size(), 1u) << what << "\n" << err;
        const auto ppm = dir.path() / "copy.ppm";
        ASSERT_TRUE(test::Run({"sh", "-c", "pcxtoppm '" + copies[0].string() + "' > '" + ppm.string() + "'"}));
        int width = 0, height = 0;
        std::vector<bool> black;
        ASSERT_TRUE(test::ReadPpm(ppm, &width, &height, &black)) << what;
        ASSERT_EQ(width, 640);
        // The copy is the view as it was shown, but where the pointer may cover it.
        int differing = 0;
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x) {
                // A 16 x 16 pointer has its hot spot somewhere inside it.
                const bool underPointer =
                    x + kViewX >= 184 && x + kViewX < 217 && y + kViewY >= 104 && y + kViewY < 137;
                if (!underPointer && black[y * width + x] != shown->Black(kViewX + x, kViewY + y)) ++differing;
            }
        EXPECT_EQ(differing, 0) << what;
        EXPECT_TRUE(black[(114 - kViewY) * width + (170 - kViewX)]) << what << ": the stroke is in the copy";
    }
}

}  // namespace
