// Pictures that netpbm's tools write, read back for comparison.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace test
