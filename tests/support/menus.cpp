/*
 * Sets up menus for tests on top of the bare test machine. Both constructors clear the global menu
 * state, load the font from the built program and then build a bar, keeping the builder's error
 * code for the test to read. The two free functions stand apart from that: one turns menu source
 * into resource bytes, the other copies the screen's pixels.
 */
#include "tests/support/menus.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/dos/memory.h"
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "tools/resbuild/compiler.h"

namespace test {

namespace {

// 80 bytes a row times 400 rows makes 32000.
constexpr std::size_t kScreenBytes = 640 / 8 * 400;

void SelectSystemFont() {
    u16 error = 0, unused;
    OpenResourceFile(VELUMARK_BINARY, &error);
    EXPECT_EQ(error, 0);
    SetFont(LoadResource(1001, &unused, &error));
    EXPECT_EQ(error, 0);
}

}  // namespace

MenuMachine::MenuMachine(std::string_view script) : TestMachine(script) {
    // A fresh program's menus: nothing of an interaction an earlier test left.
    menu = MenuState{};
    SelectSystemFont();
    buildError_ = BuildMenuBar(4000);
    EXPECT_EQ(buildError_, 0);
    EnableCommandRange(15, 21, 0);
}

MenuMachine::MenuMachine(const std::filesystem::path& programFile, std::uint16_t barId) {
    menu = MenuState{};
    SelectSystemFont();
    u16 error = 0;
    OpenResourceFile(programFile.c_str(), &error);
    EXPECT_EQ(error, 0);
    buildError_ = BuildMenuBar(barId);
}

std::vector<std::uint8_t> CompileMenuText(const std::filesystem::path& dir, std::string_view text) {
    const auto path = dir / "menu.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // compiler opens the path.
    std::ofstream(path) << text;
    const resbuild::Compiler compile = resbuild::FindCompiler("menu");
    if (compile == nullptr) {
        ADD_FAILURE() << "no menu compiler";
        return {};
    }
    resbuild::Input input;
    input.path = path;
    auto bytes = compile(input);
    if (!bytes) {
        ADD_FAILURE() << bytes.error().message;
        return {};
    }
    return std::move(*bytes);
}

std::vector<std::uint8_t> ScreenBits(const stylink::Platform& platform) {
    const std::uint8_t* pixels = dos::FarPointer(platform.graphics.screenPixels);
    return {pixels, pixels + kScreenBytes};
}

}  // namespace test
