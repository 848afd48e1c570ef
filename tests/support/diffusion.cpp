/*
 * Computes a reference 1-bit picture by error diffusion: a working copy of the levels collects
 * shares of earlier pixels' errors before each pixel is compared with 128.
 */
#include "tests/support/diffusion.h"

namespace test {

std::vector<bool> Diffuse(const std::vector<int>& levels, int width, int height, Diffusion kind) {
    std::vector<int> value = levels;
    std::vector<bool> black(value.size());
    struct Share {
        int dx, dy, numerator, denominator;
    };
    // These shares add up to 6/8, so a quarter of the error is dropped; the Floyd-Steinberg ones
    // add up to 16/16.
    const std::vector<Share> atkinson = {{1, 0, 1, 8}, {2, 0, 1, 8}, {-1, 1, 1, 8},
                                         {0, 1, 1, 8}, {1, 1, 1, 8}, {0, 2, 1, 8}};
    const std::vector<Share> floyd = {{1, 0, 7, 16}, {-1, 1, 3, 16}, {0, 1, 5, 16}, {1, 1, 1, 16}};
    const auto& shares = kind == Diffusion::kAtkinson ? atkinson : floyd;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = value[y * width + x];
            black[y * width + x] = v < 128;
            // Level 200 turns white with error -55, and its right neighbour gets -55 * 7 / 16 =
            // -24.
            const int error = v < 128 ? v : v - 255;
            for (const Share& s : shares) {
                const int nx = x + s.dx, ny = y + s.dy;
                // C++ division truncates toward zero, the rounding the program uses.
                if (nx >= 0 && nx < width && ny < height) value[ny * width + nx] += error * s.numerator / s.denominator;
            }
        }
    }
    return black;
}

}  // namespace test
