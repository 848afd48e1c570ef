// The fixture of the tests of the program in its real SDL window under a private
// Xvfb: the server, the program started in its window at scale 1 from a folder of
// its own, and the X tools that act on the window as a user would.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/places.h"

#include "tests/host/display/xvfb.h"  // last: Xlib's macros would upset the headers above

namespace test {

class WindowTest : public ::testing::Test {
protected:
    // The X tools a test needs besides Xvfb and xdotool; missing ones skip it.
    virtual std::vector<const char*> Tools() const { return {}; }

    void SetUp() override {
        std::vector<const char*> tools = Tools();
        tools.insert(tools.begin(), {"Xvfb", "xdotool"});
        for (const char* tool : tools)
            if (!test::Installed(tool)) GTEST_SKIP() << tool << " is missing";
        server_ = std::make_unique<test::Xvfb>();
        ASSERT_TRUE(server_->running()) << "Xvfb did not start";
        setenv("DISPLAY", server_->display().c_str(), 1);
    }

    void TearDown() override {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    // The program in its window at scale 1, from the test's directory, with
    // `picture` (none when empty), until its window is mapped under `title`.
    void StartProgram(const std::string& picture, const std::string& title) {
        const std::filesystem::path err = errors_.path() / "err";
        pid_ = fork();
        if (pid_ == 0) {
            const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, 2);
            if (chdir(dir_.path().c_str()) != 0) _exit(127);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("STYLINK_DISPLAY", "sdl", 1);
            setenv("STYLINK_SCALE", "1", 1);
            execl(VELUMARK_BINARY, VELUMARK_BINARY, picture.empty() ? nullptr : picture.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_NO_FATAL_FAILURE(AwaitTitle(title));
        ASSERT_TRUE(test::Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", title}));
    }

    void AwaitTitle(const std::string& title) {
        std::optional<unsigned long> found;
        for (int i = 0; i < 1000 && !found; ++i) {
            found = test::FindWindow(title);
            if (!found) usleep(10000);
        }
        ASSERT_TRUE(found) << "no window titled \"" << title << "\"\n" << test::ReadFile(errors_.path() / "err");
        window_ = *found;
    }

    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_TRUE(test::Run(args)) << args[1];
    }
    std::string Window() const { return std::to_string(window_); }

    // A pen down on a menu title, moved to item k and lifted, at scale 1.
    void Choose(int titleX, int k) {
        using namespace test::places;
        Xdotool({"mousemove", "--window", Window(), std::to_string(titleX), std::to_string(kBarY), "mousedown", "1"});
        Xdotool({"mousemove", "--window", Window(), std::to_string(titleX), std::to_string(ItemY(k)), "mouseup", "1"});
    }

    std::unique_ptr<test::Xvfb> server_;
    test::TempDir dir_;     // the program's working directory
    test::TempDir errors_;  // its error output and the test's own files, apart from its files
    pid_t pid_ = -1;
    unsigned long window_ = 0;
};

}  // namespace test
