// The program in its real SDL window under a private Xvfb, as a user has it: the
// window resized (the screen redrawn at the largest whole scale that fits, centred
// on the desk's gray, the pen mapped through the same scale), F11 for full screen,
// and the window manager's title following the picture's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

#include "tests/host/display/window_test.h"  // last: it brings Xlib, whose macros would upset the headers above

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kDeskGray = 0xBCBCBC;
// Where the pointer rests between taps (screen pixels: over the canvas, whose
// position read-out then shows it), and the box around it that the pointer may
// cover, which no comparison looks at.
constexpr int kParkX = 500, kParkY = 300, kPointerBox = 24;

// A window as `import` captures it, 8 bits a channel.
struct Capture {
    int width = 0;
    int height = 0;
    std::string rgb;
    std::uint32_t At(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x);
        return static_cast<std::uint8_t>(rgb[i]) << 16 | static_cast<std::uint8_t>(rgb[i + 1]) << 8 |
               static_cast<std::uint8_t>(rgb[i + 2]);
    }
};

class WindowProgram : public test::WindowTest {
protected:
    std::vector<const char*> Tools() const override { return {"import"}; }

    // The program with a new picture.
    void Start() { StartProgram("", "NONAME.PCX - Velumark"); }

    // A press and a release at a point of the window.
    void TapWindow(int x, int y) {
        Xdotool({"mousemove", "--window", Window(), std::to_string(x), std::to_string(y), "click", "1"});
    }
    // The pointer to screen pixel (x, y) of the window with the screen drawn at
    // `scale` from (left, top).
    void MoveToScreen(int x, int y, int scale, int left, int top) {
        Xdotool({"mousemove", "--window", Window(), std::to_string(left + x * scale + scale / 2),
                 std::to_string(top + y * scale + scale / 2)});
    }
    void Type(const std::string& text) {
        Xdotool({"windowfocus", "--sync", Window()});
        Xdotool({"type", text});
        Xdotool({"key", "Return"});
    }

    std::optional<Capture> CaptureWindow() {
        const fs::path path = errors_.path() / "window.ppm";
        if (!test::Run({"import", "-window", Window(), "-depth", "8", "ppm:" + path.string()})) return std::nullopt;
        const std::string file = test::ReadFile(path);
        Capture c;
        int maxval = 0, used = 0;
        if (std::sscanf(file.c_str(), "P6 %d %d %d%n", &c.width, &c.height, &maxval, &used) != 3 || maxval != 255)
            return std::nullopt;
        c.rgb = file.substr(static_cast<std::size_t>(used) + 1);
        if (c.rgb.size() != 3 * static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height))
            return std::nullopt;
        return c;
    }

    // What the headless program shows after `script`, from the same directory.
    test::Picture HeadlessScreen(const std::string& script) {
        const fs::path shot = errors_.path() / "headless.pbm";
        const auto r = test::RunVelumark({.script = script + "shot " + shot.string() + "\n", .cwd = dir_.path()});
        EXPECT_EQ(r.status, 124) << r.err;
        auto picture = test::ReadPbm(shot);
        EXPECT_TRUE(picture);
        return picture ? *picture : test::Picture{};
    }

    // Whether the window shows `screen` at `scale` with its top-left at (x, y),
    // every window pixel of it but those the resting pointer may cover, and the
    // desk's gray all round.
    static bool Shows(const Capture& c, const test::Picture& screen, int scale, int x, int y) {
        if (c.width < x + 640 * scale || c.height < y + 400 * scale) return false;
        for (int wy = 0; wy < c.height; ++wy)
            for (int wx = 0; wx < c.width; ++wx) {
                const int sx = wx - x, sy = wy - y;
                const bool onScreen = sx >= 0 && sy >= 0 && sx < 640 * scale && sy < 400 * scale;
                if (onScreen && std::abs(sx / scale - kParkX) < kPointerBox &&
                    std::abs(sy / scale - kParkY) < kPointerBox)
                    continue;
                const std::uint32_t want = !onScreen                              ? kDeskGray
                                           : screen.Black(sx / scale, sy / scale) ? 0x000000
                                                                                  : 0xFFFFFF;
                if (c.At(wx, wy) != want) return false;
            }
        return true;
    }

    // Waits until the window shows `screen` as Shows says. The pointer is moved
    // off its resting place and back meanwhile: a move that came while the
    // program still followed the pen of a tap went into that tap, and the
    // read-out shows the pen's place only from a move after it.
    void AwaitShown(const test::Picture& screen, int scale, int x, int y) {
        for (int i = 0; i < 100; ++i) {
            if (auto c = CaptureWindow(); c && Shows(*c, screen, scale, x, y)) return;
            MoveToScreen(kParkX + 1, kParkY, scale, x, y);
            MoveToScreen(kParkX, kParkY, scale, x, y);
        }
        ADD_FAILURE() << "the window never showed the screen at scale " << scale << " from " << x << "," << y;
    }
};

// Each size redraws the whole window at the new scale, and a tap on a window
// pixel lands on the canvas pixel drawn there: the pencil's dot is where the
// headless program puts it for a tap on that screen pixel.
TEST_F(WindowProgram, AResizedWindowShowsTheScreenAtTheScaleThatFitsAndTheTapUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Xdotool({"windowmove", Window(), "0", "0"});
    MoveToScreen(kParkX, kParkY, 1, 0, 0);
    const struct {
        int width, height;
        int scale, x, y;  // where the screen is drawn
        int tapX, tapY;   // the screen pixel tapped with the pencil
    } cases[] = {
        {1280, 1000, 2, 0, 100, 300, 200},
        {1000, 700, 1, 180, 150, 420, 120},
        {640, 400, 1, 0, 0, 250, 300},
    };
    const std::string park = test::places::Move({kParkX, kParkY});
    std::string script = park;
    for (const auto& c : cases) {
        Xdotool({"windowsize", Window(), std::to_string(c.width), std::to_string(c.height)});
        ASSERT_NO_FATAL_FAILURE(AwaitShown(HeadlessScreen(script), c.scale, c.x, c.y)) << c.width << " x " << c.height;
        if (script == park) {
            MoveToScreen(test::places::kPencil.x, test::places::kPencil.y, c.scale, c.x, c.y);
            Xdotool({"click", "1"});
            script += test::places::Tap(test::places::kPencil);
        }
        // The last window pixel of the screen pixel, so that a mapping off by one
        // at this scale shows.
        TapWindow(c.x + c.tapX * c.scale + c.scale - 1, c.y + c.tapY * c.scale + c.scale - 1);
        MoveToScreen(kParkX, kParkY, c.scale, c.x, c.y);
        script += test::places::Tap({c.tapX, c.tapY}) + park;
        ASSERT_NO_FATAL_FAILURE(AwaitShown(HeadlessScreen(script), c.scale, c.x, c.y)) << c.width << " x " << c.height;
    }
}

// Without a window manager the window's wish to be full screen is the request a
// window manager would act on: the _NET_WM_STATE message to the root window.
TEST_F(WindowProgram, F11AsksForFullScreenAndBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Display* x = XOpenDisplay(server_->display().c_str());
    ASSERT_NE(x, nullptr);
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    for (const long wanted : {1L, 0L}) {  // add, then remove
        Xdotool({"windowfocus", "--sync", Window()});
        Xdotool({"key", "F11"});
        bool asked = false;
        for (int i = 0; i < 500 && !asked;) {
            if (XPending(x) == 0) {
                usleep(10000);
                ++i;
                continue;
            }
            XEvent e;
            XNextEvent(x, &e);
            asked = e.type == ClientMessage && e.xclient.window == window_ && e.xclient.message_type == state &&
                    e.xclient.data.l[0] == wanted && static_cast<Atom>(e.xclient.data.l[1]) == fullScreen;
        }
        EXPECT_TRUE(asked) << (wanted ? "full screen" : "back from full screen");
    }
    XCloseDisplay(x);
}

// The window manager's title names the picture: a new one's, then the name Save
// As gave it, then the picture Open read. Each is a window of that title.
TEST_F(WindowProgram, TheTitleCarriesThePicturesNameAfterSaveAsAndOpen) {
    using namespace test::places;
    test::WriteNoisePcx(dir_.path(), "OTHER.PCX", 120, 80);
    ASSERT_NO_FATAL_FAILURE(Start());
    Choose(kFileX, kSaveAsItem);
    Type("CAT.PCX");
    ASSERT_NO_FATAL_FAILURE(AwaitTitle("CAT.PCX - Velumark"));
    EXPECT_TRUE(fs::exists(dir_.path() / "cat.pcx") || fs::exists(dir_.path() / "CAT.PCX"));
    Choose(kFileX, kOpenItem);
    Type("OTHER.PCX");
    ASSERT_NO_FATAL_FAILURE(AwaitTitle("OTHER.PCX - Velumark"));
}

}  // namespace
