// The SDL window under a private Xvfb: its title and size, the mouse as the pen,
// the keyboard as DOS key values, the pointer drawn over the picture, and the close
// button. Input comes from xdotool as a user's would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>

#include "host/display/display.h"
#include "host/display/window/sdl.h"
#include "host/display/window/window_icon.h"
#include "tests/host/display/boxes.h"
#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/run.h"

#include "tests/host/display/xvfb.h"  // last: Xlib's macros would upset the headers above

namespace {

using display::Input;
using display::InputKind;

constexpr int kTries = 1000;  // rounds of waiting (about 10 ms each) before giving up

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::Installed("Xvfb") || !test::Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing";
        server_ = std::make_unique<test::Xvfb>();
        ASSERT_TRUE(server_->running()) << "Xvfb did not start";
        setenv("DISPLAY", server_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("STYLINK_DISPLAY", "sdl", 1);
    }

    // Opens the window at `scale` ("" = fit the desktop) and waits until it is mapped.
    void Open(const char* scale) {
        setenv("STYLINK_SCALE", scale, 1);
        std::string why;
        display_ = display::OpenSdl(why);
        ASSERT_TRUE(display_) << why;
        display_->Attach(screen_);
        for (int i = 0; i < kTries && !window_; ++i) {
            display_->Idle(10);
            window_ = test::FindWindow("Velumark");
        }
        ASSERT_TRUE(window_) << "no window titled Velumark";
        // Found is not yet shown: pointer moves relative to the window must wait
        // until the server has mapped it where it stays.
        Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Velumark$"});
    }

    void Close() {
        display_.reset();
        window_.reset();
        taken_.clear();
    }

    // Runs xdotool while the window keeps reading its events, as a live program's
    // does.
    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        const pid_t pid = test::Start(args);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) Take();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[1];
    }

    // One round: the next input, kept for TakeUntil, or a short wait for one.
    void Take() {
        if (auto in = display_->Poll())
            taken_.push_back(*in);
        else
            display_->Idle(5);
    }

    // Takes input until `until` accepts one; returns everything taken, that one last.
    template <class Until>
    std::vector<Input> TakeUntil(Until until) {
        std::vector<Input> taken;
        for (int i = 0; i < kTries; ++i) {
            while (!taken_.empty()) {
                taken.push_back(taken_.front());
                taken_.pop_front();
                if (until(taken.back())) return taken;
            }
            Take();
        }
        ADD_FAILURE() << "the input never came";
        return taken;
    }

    std::optional<test::Picture> Capture() {
        const std::string path = dir_.path() / "window.pbm";
        if (!test::Run({"import", "-window", std::to_string(*window_), path})) return std::nullopt;
        return test::ReadPbm(path);
    }

    std::unique_ptr<test::Xvfb> server_;
    std::unique_ptr<display::Display> display_;
    std::optional<unsigned long> window_;
    std::deque<Input> taken_;
    std::vector<std::uint8_t> screen_ = std::vector<std::uint8_t>(80 * 400);
    test::TempDir dir_;
};

TEST_F(SdlWindow, OpensTitledVelumarkAtAWholeScale) {
    const struct {
        const char* scale;
        const char* geometry;
    } cases[] = {
        {"1", "640x400"},
        {"3", "1920x1200"},  // asked for, so given, though it does not fit
        {"", "1280x800"},    // the largest that fits the 1280 x 1024 screen
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.scale));
        const auto geometry = test::Run({"xdotool", "getwindowgeometry", std::to_string(*window_)});
        ASSERT_TRUE(geometry);
        EXPECT_NE(geometry->find(std::string("Geometry: ") + c.geometry), std::string::npos)
            << "STYLINK_SCALE=" << c.scale << "\n"
            << *geometry;
        Close();
    }
}

// The window manager gets Velumark's icon as _NET_WM_ICON: width, height, then
// the ARGB pixels of the built-in picture.
TEST_F(SdlWindow, CarriesVelumarksIcon) {
    ASSERT_NO_FATAL_FAILURE(Open("1"));
    const auto icon = display::ReadGrayAlphaPam(display::WindowIconPam());
    ASSERT_TRUE(icon);
    Display* x = XOpenDisplay(server_->display().c_str());
    ASSERT_NE(x, nullptr);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(x, *window_, XInternAtom(x, "_NET_WM_ICON", False), 0, 1 << 20, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    std::vector<unsigned long> values;
    if (status == Success && data != nullptr && format == 32) {
        // Xlib hands 32-bit items as longs, which may come sign-extended.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) values.push_back(longs[i] & 0xFFFFFFFFu);
    }
    if (data != nullptr) XFree(data);
    XCloseDisplay(x);
    ASSERT_EQ(values.size(), 2 + icon->argb.size());
    EXPECT_EQ(values[0], 48u);
    EXPECT_EQ(values[1], 48u);
    for (std::size_t i = 0; i < icon->argb.size(); ++i) ASSERT_EQ(values[2 + i], icon->argb[i]) << i;
}

TEST_F(SdlWindow, AClickArrivesAsAPenDownAtTheScreenPixel) {
    const struct {
        const char* scale;
        int windowX, windowY;
        int x, y;
    } cases[] = {
        {"2", 201, 101, 100, 50},
        {"2", 1, 1, 0, 0},
        {"2", 1279, 799, 639, 399},
        {"1", 37, 15, 37, 15},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.scale));
        // The click comes at once after the move: without a window manager the
        // pointer entering gives the window the focus, and the press arrives with it.
        Xdotool({"mousemove", "--window", std::to_string(*window_), std::to_string(c.windowX),
                 std::to_string(c.windowY), "click", "1"});
        const auto taken = TakeUntil([](const Input& in) { return in.kind == InputKind::PenUp; });
        const Input* down = nullptr;
        for (const auto& in : taken)
            if (in.kind == InputKind::PenDown) down = &in;
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->x, c.x) << c.windowX << "," << c.windowY << " at scale " << c.scale;
        EXPECT_EQ(down->y, c.y) << c.windowX << "," << c.windowY << " at scale " << c.scale;
        EXPECT_EQ(taken.back().x, c.x);
        EXPECT_EQ(taken.back().y, c.y);
        EXPECT_EQ(taken.front().kind, InputKind::PenMove) << "the pen moves while the tip is up too";
        Close();
    }
}

TEST_F(SdlWindow, KeysArriveAsDosKeyValues) {
    ASSERT_TRUE(test::MapKeysyms(server_->display(), {"eacute", "EuroSign"}));
    ASSERT_NO_FATAL_FAILURE(Open("1"));
    Xdotool({"mousemove", "--window", std::to_string(*window_), "10", "10"});
    Xdotool({"windowfocus", "--sync", std::to_string(*window_)});
    const struct {
        const char* xdotool;
        std::uint16_t key;
        bool nonCharacter;
    } cases[] = {
        {"a", 'a', false},         {"shift+b", 'B', false}, {"space", ' ', false}, {"eacute", 0xE9, false},
        {"EuroSign", 0x80, false}, {"Return", 13, false},   {"Escape", 27, false}, {"BackSpace", 8, false},
        {"Tab", 9, false},         {"alt+s", 0x1F, true},   {"alt+x", 0x2D, true}, {"F1", 0x3B, true},
        {"F10", 0x44, true},       {"Up", 0x48, true},      {"Down", 0x50, true},  {"Left", 0x4B, true},
        {"Right", 0x4D, true},     {"Home", 0x47, true},    {"End", 0x4F, true},   {"Prior", 0x49, true},
        {"Next", 0x51, true},      {"Delete", 0x53, true},
    };
    for (const auto& c : cases) {
        Xdotool({"key", c.xdotool});
        // A last plain key shows that nothing else came with this one (the letter of
        // an Alt shortcut must not be typed too).
        Xdotool({"key", "z"});
        std::vector<Input> keys;
        for (const auto& in : TakeUntil([](const Input& in) { return in.kind == InputKind::Key && in.key == 'z'; }))
            if (in.kind == InputKind::Key) keys.push_back(in);
        ASSERT_EQ(keys.size(), 2u) << c.xdotool;
        EXPECT_EQ(keys[0].key, c.key) << c.xdotool;
        EXPECT_EQ(keys[0].nonCharacter, c.nonCharacter) << c.xdotool;
    }
}

TEST_F(SdlWindow, ShiftFlagsAreTheBiosBits) {
    ASSERT_NO_FATAL_FAILURE(Open("1"));
    Xdotool({"mousemove", "--window", std::to_string(*window_), "10", "10"});
    Xdotool({"windowfocus", "--sync", std::to_string(*window_)});
    // xdotool presses Shift_L along with Shift_R, so that one is let go again.
    const struct {
        const char* action;
        const char* key;
        std::uint8_t flags;
    } steps[] = {
        {"keydown", "Shift_L", 0x02}, {"keyup", "Shift_L", 0}, {"keydown", "Shift_R", 0x03},
        {"keyup", "Shift_L", 0x01},   {"keyup", "Shift_R", 0},
    };
    for (const auto& step : steps) {
        Xdotool({step.action, step.key});
        for (int i = 0; i < kTries && (display_->ShiftFlags() & 0x03) != step.flags; ++i) Take();
        EXPECT_EQ(display_->ShiftFlags() & 0x03, step.flags) << step.action << " " << step.key;
    }
}

// The pointer is part of what the window shows, never of the screen memory; a
// change the platform did not announce shows all the same.
TEST_F(SdlWindow, ThePointerIsDrawnOverThePicture) {
    if (!test::Installed("import")) GTEST_SKIP() << "ImageMagick's import is missing";
    ASSERT_NO_FATAL_FAILURE(Open("1"));
    display::Pointer square;
    for (int row = 0; row < 4; ++row) square.mask[row] = square.image[row] = 0xF000;
    square.hotX = 1;
    square.hotY = 1;
    display_->SetPointer(square);
    Xdotool({"mousemove", "--window", std::to_string(*window_), "100", "50"});
    TakeUntil([](const Input& in) { return in.kind == InputKind::PenMove && in.x == 100 && in.y == 50; });

    // Frames come when the window gets to them: each expectation is awaited as a
    // whole, since a frame of the moment before (the pointer where it was, the pixel
    // not yet drawn) has the same number of black pixels as the one awaited.
    const auto shows = [&](auto expected) {
        std::optional<test::Picture> picture;
        for (int i = 0; i < 100; ++i) {
            display_->Idle(20);
            picture = Capture();
            if (picture && picture->width == 640 && expected(*picture)) break;
        }
        return picture;
    };
    auto picture = shows(
        [](const test::Picture& p) { return p.CountBlack(99, 49, 4, 4) == 16 && p.CountBlack(0, 0, 640, 400) == 16; });
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 640);
    EXPECT_EQ(picture->CountBlack(99, 49, 4, 4), 16);
    EXPECT_EQ(picture->CountBlack(0, 0, 640, 400), 16);
    for (auto byte : screen_) ASSERT_EQ(byte, 0) << "the pointer must not reach screen memory";

    screen_[10 * 80 + 1] = 0x20;  // pixel (2, 10), without ScreenChanged
    picture = shows([](const test::Picture& p) { return p.Black(2, 10) && p.CountBlack(0, 0, 640, 400) == 17; });
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->Black(2, 10));
    EXPECT_EQ(picture->CountBlack(0, 0, 640, 400), 17);

    Xdotool({"mousemove", "0", "0"});  // off the window: no pointer over it
    picture = shows([](const test::Picture& p) { return p.CountBlack(0, 0, 640, 400) == 1; });
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->CountBlack(0, 0, 640, 400), 1);
}

// The close button asks what Exit asks: with no unsaved changes the program ends
// with 0. A box that is up when it is pressed (a start-up failure) is answered with
// its last button, and the program ends as that answer says.
TEST_F(SdlWindow, ClosingTheWindowEndsTheProgramAsExitDoes) {
    const std::string errPath = dir_.path() / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        if (chdir(dir_.path().c_str()) != 0) _exit(127);
        setenv("STYLINK_SCALE", "1", 1);
        execl(VELUMARK_BINARY, VELUMARK_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<unsigned long> window;
    for (int i = 0; i < kTries && !window; ++i) {
        usleep(10000);
        // "Velumark" until the program draws its title strip, which a box at
        // start-up comes before.
        window = test::FindWindow(".*Velumark");
    }
    int status = 0;
    if (window) {
        EXPECT_TRUE(test::RequestClose(server_->display(), *window));
        for (int i = 0; i < 3000 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << (window ? "the program did not end when its window was closed" : "no window titled Velumark");
    }
    const std::string err = test::ReadFile(errPath);
    ASSERT_TRUE(WIFEXITED(status)) << err;

    const auto boxes = test::BoxesIn(err);
    if (boxes.empty()) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << err;
    EXPECT_EQ(boxes[0].button, 2) << err;
    const auto code = test::ReportedCode(boxes[0].text);
    ASSERT_TRUE(code) << err;
    EXPECT_EQ(WEXITSTATUS(status), *code & 0xFF) << err;
}

}  // namespace
