// Ports onto Bitmaps, and the copies between Bitmaps and ports built on them.
#include <cstring>

#include "host/dos/memory.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"

namespace {

void ReleasePort(u16 port) {
    u16 error = 0;
    FreeBlock(GetWindowInfo(port), &error);
}

}  // namespace

u16 BitmapPort(Bitmap* b, u16* error) {
    void* block = nullptr;
    AllocMemory(port_record::kBytes, &block, error);
    if (*error != 0 || block == nullptr) return 0;
    auto* record = static_cast<u8*>(block);
    std::memset(record, 0, port_record::kBytes);
    const auto width = static_cast<i16>(BitmapWidth(b));
    const auto height = static_cast<i16>(BitmapHeight(b));
    port_record::kWidth.Set(record, BitmapWidth(b));
    port_record::kHeight.Set(record, BitmapHeight(b));
    // The pixel data starts one paragraph into the Bitmap's block.
    port_record::kPixels.Set(record, static_cast<u16>(dos::SegmentOf(b) + 1));
    port_record::kFlags.Set(record, kPortFlag | kPortOverBitmap);
    port_record::kRect.Set(record, {0, 0, width, height});
    port_record::kBounds.Set(record, {0, 0, static_cast<i16>(width - 1), static_cast<i16>(height - 1)});
    return dos::SegmentOf(record);
}

void CopyPortToBitmap(u16 port, Bitmap* b, const Rect* source, i16 x, i16 y) {
    u16 error = 0;
    const u16 p = BitmapPort(b, &error);
    if (error != 0) return;
    CopyBits(port, p, source, x, y);
    ReleasePort(p);
}

void CopyBitmapToPort(Bitmap* b, u16 port, const Rect* source, i16 x, i16 y) {
    u16 error = 0;
    const u16 p = BitmapPort(b, &error);
    if (error != 0) return;
    CopyBits(p, port, source, x, y);
    ReleasePort(p);
}

void CopyBitmapToBitmap(Bitmap* from, Bitmap* to, const Rect* source, i16 x, i16 y) {
    u16 error = 0;
    const u16 p = BitmapPort(from, &error);
    if (error != 0) return;
    CopyPortToBitmap(p, to, source, x, y);
    ReleasePort(p);
}
