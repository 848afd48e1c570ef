// Writing raw PBM files: a header, then each row's bits as they are, 1 black.
#include <string>

#include "src/image/netpbm.h"
#include "src/image/packed_rows.h"

void EncodePbm(const Bitmap* b, std::vector<std::uint8_t>* out) {
    const u32 length = StoredRowLength(b), count = StoredRowCount(b);
    const std::string header = "P4\n" + std::to_string(length) + " " + std::to_string(count) + "\n";
    const u32 bytes = (length + 7) / 8;
    out->assign(header.begin(), header.end());
    out->resize(header.size() + std::size_t{bytes} * count);
    for (u32 y = 0; y < count; ++y)
        PackRow(BitmapData(b) + y * BitmapRowBytes(b), length, false, out->data() + header.size() + y * bytes);
}
