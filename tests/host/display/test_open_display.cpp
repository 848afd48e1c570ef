// Choosing the display, and the one line a user gets when none can be opened.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/run.h"

namespace {

TEST(OpenDisplay, WhenNoneCanBeOpenedOneLineSaysWhyAndHowToRunHeadless) {
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
    const struct {
        std::map<std::string, std::string> env;
        const char* says;
        bool offersHeadless;
    } cases[] = {
        {{{"STYLINK_DISPLAY", ""}}, "no display to open a window on", true},
        {{{"STYLINK_DISPLAY", "sdl"}}, "no display to open a window on", true},
        // A display that is named but not there; SDL must not fall back on a window
        // nobody can see.
        {{{"STYLINK_DISPLAY", "sdl"}, {"DISPLAY", ":9999"}}, "cannot open a window", true},
        {{{"STYLINK_DISPLAY", "sdl"}, {"STYLINK_SCALE", "0"}}, "STYLINK_SCALE must be a whole number from 1 to", false},
        {{{"STYLINK_DISPLAY", "sdl"}, {"STYLINK_SCALE", "2x"}}, "not \"2x\"", false},
        {{{"STYLINK_DISPLAY", "vga"}}, "STYLINK_DISPLAY must be sdl or headless, not \"vga\"", false},
    };
    for (const auto& c : cases) {
        auto env = noDisplay;
        for (const auto& [name, value] : c.env) env[name] = value;
        const auto r = test::RunVelumark({.env = env});
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.err.rfind("velumark: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
        EXPECT_EQ(r.err.find("STYLINK_DISPLAY=headless") != std::string::npos, c.offersHeadless) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
