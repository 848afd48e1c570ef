// An independent reference of the 1-bit conversion's diffusion, for checking the
// program's against: a whole picture of errors, each share added where it falls
// if it falls inside, the pixels visited in reading order.
#pragma once

#include <vector>

namespace test {

enum class Diffusion { kAtkinson, kFloydSteinberg };

// Black pixels (true) of a width x height picture of levels (0 black .. 255 white),
// row after row.
std::vector<bool> Diffuse(const std::vector<int>& levels, int width, int height, Diffusion kind);

}  // namespace test
