// Pictures that netpbm's tools write, read back for comparison.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace test {

// Reads a binary PPM as pcxtoppm writes it: black pixels as true.
inline bool ReadPpm(const std::filesystem::path& path, int* width, int* height, std::vector<bool>* black) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> *width >> *height >> maxval) || magic != "P6" || maxval != 255) return false;
    in.get();
    black->clear();
    for (int i = 0; i < *width * *height; ++i) {
        char rgb[3];
        if (!in.read(rgb, 3)) return false;
        black->push_back(rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0);
    }
    return true;
}

// Black pixels of a 640 x 400 PCX file as netpbm's pcxtoppm reads it, through a
// PPM in `scratch`; empty when it does not read or is of another size.
inline std::vector<bool> PcxPixels(const std::filesystem::path& pcx, const std::filesystem::path& scratch) {
    const auto ppm = scratch / "pixels.ppm";
    const auto r = RunCommand({"sh", "-c", "pcxtoppm '" + pcx.string() + "' > '" + ppm.string() + "' 2>/dev/null"});
    int w = 0, h = 0;
    std::vector<bool> black;
    if (r.status != 0 || !ReadPpm(ppm, &w, &h, &black) || w != 640 || h != 400) return {};
    return black;
}

}  // namespace test
