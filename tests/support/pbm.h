// Screenshots as the headless display writes them (binary PBM, P4), for pixel
// assertions in scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;  // P4 rows: (width + 7) / 8 bytes each, MSB leftmost, 1 = black

    bool Black(int x, int y) const {
        return (rows[static_cast<std::size_t>(y) * RowBytes() + x / 8] >> (7 - x % 8)) & 1;
    }
    int RowBytes() const { return (width + 7) / 8; }
    // Black pixels in the rectangle [x, x + w) x [y, y + h).
    int CountBlack(int x, int y, int w, int h) const;
};

// nullopt when the file is missing or no P4 picture.
std::optional<Picture> ReadPbm(const std::filesystem::path& path);

}  // namespace test
