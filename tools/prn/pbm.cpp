/*
 * Builds a page's whole P4 picture as one string and writes it to a path or an open stream. Both
 * writers check the size first, so an oversized page is refused before the string is built or an
 * existing file is touched.
 */
#include "tools/prn/pbm.h"

#include <algorithm>
#include <fstream>

namespace prn {

std::string PbmOf(const Page& page) {
    // Rounds up to whole bytes: 9 dots take (9 + 7) / 8 = 2.
    const auto rowBytes = static_cast<std::size_t>((page.width() + 7) / 8);
    std::string out = "P4\n" + std::to_string(page.width()) + " " + std::to_string(page.height()) + "\n";
    out.reserve(out.size() + rowBytes * static_cast<std::size_t>(page.height()));
    for (int y = 0; y < page.height(); ++y) {
        const auto row = page.Row(y);
        // P4 has no row marks, so a row stored short is filled with zeros (white) to exactly
        // rowBytes.
        const std::size_t n = std::min(row.size(), rowBytes);
        out.append(reinterpret_cast<const char*>(row.data()), n);
        out.append(rowBytes - n, '\0');
    }
    return out;
}

namespace {

Status CheckSize(const Page& page) {
    // Widened before multiplying, as the product can overflow an int.
    if (static_cast<long long>(page.width()) * page.height() <= kMaxPageDots) return Success();
    return Error{0, "the page is " + std::to_string(page.width()) + " x " + std::to_string(page.height()) +
                        " dots, more than a PBM of it should hold"};
}

}  // namespace

Status WritePbm(const std::filesystem::path& path, const Page& page) {
    if (auto size = CheckSize(page); !size) return size;
    const std::string pbm = PbmOf(page);
    std::ofstream out(path, std::ios::binary);
    out.write(pbm.data(), static_cast<std::streamsize>(pbm.size()));
    // Closing flushes what is still buffered, so a late write failure shows in the test below.
    out.close();
    if (!out) return Error{0, "cannot write " + path.string()};
    return Success();
}

Status WritePbm(std::FILE* out, const Page& page) {
    if (auto size = CheckSize(page); !size) return size;
    const std::string pbm = PbmOf(page);
    if (std::fwrite(pbm.data(), 1, pbm.size(), out) != pbm.size()) return Error{0, "cannot write standard output"};
    return Success();
}

}  // namespace prn
