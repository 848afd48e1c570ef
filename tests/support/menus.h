// The menu bar brought up as start-up brings it up, inside a test machine: font
// 1001 of the built program current, the bar built and drawn, Cut to Rotate
// disabled. The screen port stays current and the bar font selected, as the
// pre-filter has them while it calls into the menus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tests/support/machine.h"

namespace test {

class MenuMachine : public TestMachine {
public:
    // The shipped menus, 4000 to 4003.
    explicit MenuMachine(std::string_view script = "");
    // Menus of a program file of the test's making (WriteProgramFile), bar `barId`.
    MenuMachine(const std::filesystem::path& programFile, std::uint16_t barId);

    std::uint16_t buildError() const { return buildError_; }

private:
    std::uint16_t buildError_ = 0;
};

// Compiles menu text (the builder's "menu" kind) written here, through a file in
// `dir`; empty, and a test failure, when it does not compile.
std::vector<std::uint8_t> CompileMenuText(const std::filesystem::path& dir, std::string_view text);

// The screen's pixel memory as it is now: 400 rows of 80 bytes.
std::vector<std::uint8_t> ScreenBits(const stylink::Platform& platform);
// Pixel (x, y) of ScreenBits: rows of little-endian words, the leftmost pixel in
// bit 15, 1 = black.
inline bool ScreenBlack(const std::vector<std::uint8_t>& bits, int x, int y) {
    const std::size_t word = static_cast<std::size_t>(y) * 80 + static_cast<std::size_t>(x / 16) * 2;
    return ((bits[word] | (bits[word + 1] << 8)) >> (15 - x % 16)) & 1;
}

}  // namespace test
