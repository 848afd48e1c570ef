/*
 * Reads a binary PBM into packed rows and counts black pixels in them.
 */
#include "tests/support/pbm.h"

#include <fstream>
#include <string>

namespace test {

int Picture::CountBlack(int x, int y, int w, int h) const {
    int n = 0;
    // Nothing is clipped, so the rectangle must lie inside the picture.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += Black(i, j) ? 1 : 0;
    return n;
}

std::optional<Picture> ReadPbm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Picture p;
    if (!(in >> magic >> p.width >> p.height) || magic != "P4" || p.width <= 0 || p.height <= 0) return std::nullopt;
    in.get();  // the single white-space character before the data
    p.rows.resize(static_cast<std::size_t>(p.RowBytes()) * p.height);
    // Data shorter than the header promises fails here; a picture 10 wide and 3 high needs 2 * 3 =
    // 6 bytes.
    if (!in.read(reinterpret_cast<char*>(p.rows.data()), static_cast<std::streamsize>(p.rows.size())))
        return std::nullopt;
    return p;
}

}  // namespace test
