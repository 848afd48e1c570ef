// The recovery copy against kill -9 at random moments of a scripted drawing
// session: whenever the program dies, the copy it leaves reads, is offered at the
// next start, and holds the last screen shown at rest before the kill or one at
// most five seconds of changes older.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/box_buttons.h"
#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/ppm.h"
#include "tests/support/run.h"

extern char** environ;

namespace {

constexpr int kViewX = 64, kViewY = 80, kViewWidth = 551, kViewHeight = 289;
constexpr int kScripts = 10, kKillsPerScript = 10;
constexpr int kRests = 16;
// Of each script's kills that leave a copy, the first few are also taken back at
// a new start: every copy is checked on the disk, the offer's path a few times.
constexpr int kRestartsPerScript = 2;
constexpr std::int64_t kIntervalMs = 5000;

// A drawing session: rectangles drawn at random, each batch followed by a rest of
// a random length on the script's clock and a screenshot of that rest.
struct Session {
    std::string script;
    std::vector<std::int64_t> clock;  // the script's clock at rest k, when shot k is taken
};

Session MakeSession(unsigned seed, const std::filesystem::path& shots) {
    std::mt19937 random(seed);
    const auto in = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    Session s;
    std::int64_t now = 0;
    for (int k = 0; k < kRests; ++k) {
        for (int n = in(0, 3); n > 0; --n)
            s.script += "drag " + std::to_string(in(kViewX, kViewX + kViewWidth - 1)) + " " +
                        std::to_string(in(kViewY, kViewY + kViewHeight - 1)) + " " +
                        std::to_string(in(kViewX, kViewX + kViewWidth - 1)) + " " +
                        std::to_string(in(kViewY, kViewY + kViewHeight - 1)) + "\n";
        const int rest = in(0, 3) == 0 ? 0 : in(500, 7000);
        now += rest;
        s.script +=
            "wait " + std::to_string(rest) + "\nshot " + (shots / ("s" + std::to_string(k) + ".pbm")).string() + "\n";
        s.clock.push_back(now);
    }
    return s;
}

// The program, started without the test's threads getting in its way; killed
// after `killAfter` when given. Returns whether it ran to its script's end.
bool RunProgram(const std::filesystem::path& dir, const std::filesystem::path& script,
                std::optional<std::chrono::microseconds> killAfter) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back("STYLINK_DISPLAY=headless");
    env.push_back("STYLINK_INPUT=" + script.string());
    env.push_back("STYLINK_STATE=" + (dir / "state").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = VELUMARK_BINARY, picture = "pic.pcx";
    char* argv[] = {binary.data(), picture.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 124;
}

// The canvas as a picture of the view's size: from a screenshot's view, or from a
// PCX file whose pixels beyond the view must be white.
using Canvas = std::vector<bool>;

std::optional<Canvas> ViewOfShot(const std::filesystem::path& shot) {
    const auto p = test::ReadPbm(shot);
    if (!p || p->width != 640 || p->height != 400) return std::nullopt;
    Canvas c;
    for (int y = 0; y < kViewHeight; ++y)
        for (int x = 0; x < kViewWidth; ++x) c.push_back(p->Black(kViewX + x, kViewY + y));
    return c;
}

std::optional<Canvas> CanvasOfCopy(const std::filesystem::path& pcx, const std::filesystem::path& scratch) {
    const auto ppm = scratch / "copy.ppm";
    if (std::system(("pcxtoppm '" + pcx.string() + "' > '" + ppm.string() + "' 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    int w = 0, h = 0;
    std::vector<bool> black;
    if (!test::ReadPpm(ppm, &w, &h, &black) || w != 640 || h != 400) return std::nullopt;
    Canvas c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x < kViewWidth && y < kViewHeight)
                c.push_back(black[y * w + x]);
            else if (black[y * w + x])
                return std::nullopt;
        }
    return c;
}

std::vector<std::filesystem::path> Copies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir / "state" / "recovery", ec))
        if (e.path().extension() == ".pcx") found.push_back(e.path());
    return found;
}

struct Outcome {
    std::string failure;  // empty when the moment passed
    bool copyFound = false;
};

// One kill: the session killed after `delay`, then the copy checked and taken back.
// `okTap` answers the offer with OK; it is worked out before the workers start,
// since finding a box's buttons brings up a machine of the test's own, which is
// one for the whole process.
Outcome KillAndRecover(unsigned seed, const Session& session, const std::vector<Canvas>& rests,
                       std::chrono::microseconds delay, bool restart, const std::string& okTap) {
    test::TempDir dir;
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directories(shots);
    const Session mine = MakeSession(seed, shots);
    test::WriteFile(dir.path() / "script", mine.script);
    RunProgram(dir.path(), dir.path() / "script", delay);

    // The last rest whose screenshot the run finished.
    int last = -1;
    while (last + 1 < kRests && ViewOfShot(shots / ("s" + std::to_string(last + 1) + ".pbm"))) ++last;
    const std::int64_t lastClock = last < 0 ? 0 : session.clock[last];
    // The screens the copy may hold: a rest from at most five seconds of changes
    // before the last one shown, up to the rest after it, whose copy may be on the
    // disk before its screenshot is; before any rest, the blank picture.
    const auto allowed = [&](const Canvas& c) {
        if (lastClock < kIntervalMs && std::find(c.begin(), c.end(), true) == c.end()) return true;
        for (int k = 0; k <= std::min(last + 1, kRests - 1); ++k)
            if (session.clock[k] + kIntervalMs > lastClock && rests[k] == c) return true;
        return false;
    };
    Outcome out;
    const auto copies = Copies(dir.path());
    if (copies.size() > 1) return {"more than one copy of one run"};
    if (copies.empty()) {
        out.failure = allowed(Canvas(kViewWidth * kViewHeight, false)) ? "" : "no copy, though a rest was long past";
        return out;
    }
    out.copyFound = true;
    const auto copy = CanvasOfCopy(copies[0], dir.path());
    if (!copy) return {"the copy does not read as the picture: torn or damaged"};
    if (!allowed(*copy)) return {"the copy holds no screen of the last five seconds of rests"};
    if (!restart) return out;

    // The next start offers it, and OK makes it the canvas.
    const auto after = dir.path() / "after.pbm";
    test::WriteFile(dir.path() / "restart", okTap + "shot " + after.string() + "\n");
    RunProgram(dir.path(), dir.path() / "restart", std::nullopt);
    const std::string err = test::ReadFile(dir.path() / "err");
    if (err.find("stylink: box \"Recover unsaved changes from ") == std::string::npos) return {"not offered: " + err};
    const auto shown = ViewOfShot(after);
    if (!shown || *shown != *copy) return {"the canvas after OK is not the copy"};
    return out;
}

TEST(RecoveryKills, EveryKillLeavesAWholeCopyOfARecentRest) {
    const unsigned base = std::random_device{}();
    std::printf("recovery kills: seeds %u to %u (%d scripts, %d kills each)\n", base, base + kScripts - 1, kScripts,
                kKillsPerScript);
    const std::string okTap = test::TapBoxButton("CANCEL", "OK", 2);
    std::atomic<int> next{0}, copies{0};
    std::vector<std::string> failures(kScripts * kKillsPerScript);
    const auto work = [&] {
        for (int i; (i = next++) < kScripts;) {
            const unsigned seed = base + static_cast<unsigned>(i);
            // The whole session once, for the screens of its rests and its length.
            test::TempDir dir;
            const Session session = MakeSession(seed, dir.path());
            test::WriteFile(dir.path() / "script", session.script);
            const auto start = std::chrono::steady_clock::now();
            if (!RunProgram(dir.path(), dir.path() / "script", std::nullopt)) {
                failures[i * kKillsPerScript] = "seed " + std::to_string(seed) + ": the session did not run to its end";
                continue;
            }
            const auto length =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            std::vector<Canvas> rests;
            for (int k = 0; k < kRests; ++k)
                rests.push_back(ViewOfShot(dir.path() / ("s" + std::to_string(k) + ".pbm")).value_or(Canvas{}));
            std::mt19937 random(seed);
            int restarts = 0;
            for (int m = 0; m < kKillsPerScript; ++m) {
                const auto delay =
                    std::chrono::microseconds(std::uniform_int_distribution<long>(0, length.count())(random));
                const Outcome o = KillAndRecover(seed, session, rests, delay, restarts < kRestartsPerScript, okTap);
                if (o.copyFound) {
                    ++copies;
                    ++restarts;
                }
                if (!o.failure.empty())
                    failures[i * kKillsPerScript + m] = "seed " + std::to_string(seed) + ", kill after " +
                                                        std::to_string(delay.count()) + " us: " + o.failure;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) workers.emplace_back(work);
    for (auto& t : workers) t.join();
    for (const auto& f : failures) EXPECT_TRUE(f.empty()) << f;
    std::printf("recovery kills: %d of %d kills left a copy\n", copies.load(), kScripts * kKillsPerScript);
    EXPECT_GT(copies.load(), 0) << "the kills came before any copy: nothing was tried";
}

}  // namespace
