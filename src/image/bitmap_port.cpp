// Ports onto Bitmaps, and the copies between Bitmaps and ports built on them.
#include <cstring>

#include "host/dos/memory.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"

namespace {

// Fills a port record over the Bitmap's pixels.
void DescribePort(u8* record, Bitmap* b) {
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
}

// A copy must not fail for want of far memory: a commit would lose the view's
// pixels without a word, and a save or a recovery copy would then miss them. Port
// records for the copies are set aside at the first copy, two because a copy
// from Bitmap to Bitmap holds two ports at once, for when far memory has no room.
struct SpareRecord {
    u8* record = nullptr;
    bool inUse = false;
};
SpareRecord spares[2];

void SetAsideSpares() {
    for (SpareRecord& spare : spares) {
        if (spare.record != nullptr) continue;
        void* block = nullptr;
        u16 error = 0;
        AllocMemory(port_record::kBytes, &block, &error);
        if (error == 0) spare.record = static_cast<u8*>(block);
    }
}

// A port onto `b` for one copy; 0 when neither far memory nor a spare record
// has room for it.
u16 CopyPort(Bitmap* b) {
    SetAsideSpares();
    u16 error = 0;
    const u16 port = BitmapPort(b, &error);
    if (error == 0) return port;
    for (SpareRecord& spare : spares) {
        if (spare.record == nullptr || spare.inUse) continue;
        spare.inUse = true;
        DescribePort(spare.record, b);
        return dos::SegmentOf(spare.record);
    }
    return 0;
}

void ReleasePort(u16 port) {
    u8* record = GetWindowInfo(port);
    for (SpareRecord& spare : spares) {
        if (spare.record != record) continue;
        spare.inUse = false;
        return;
    }
    u16 error = 0;
    FreeBlock(record, &error);
}

}  // namespace

u16 BitmapPort(Bitmap* b, u16* error) {
    void* block = nullptr;
    AllocMemory(port_record::kBytes, &block, error);
    if (*error != 0 || block == nullptr) return 0;
    auto* record = static_cast<u8*>(block);
    DescribePort(record, b);
    return dos::SegmentOf(record);
}

void CopyPortToBitmap(u16 port, Bitmap* b, const Rect* source, i16 x, i16 y) {
    const u16 p = CopyPort(b);
    if (p == 0) return;
    CopyBits(port, p, source, x, y);
    ReleasePort(p);
}

void CopyBitmapToPort(Bitmap* b, u16 port, const Rect* source, i16 x, i16 y) {
    const u16 p = CopyPort(b);
    if (p == 0) return;
    CopyBits(p, port, source, x, y);
    ReleasePort(p);
}

void CopyBitmapToBitmap(Bitmap* from, Bitmap* to, const Rect* source, i16 x, i16 y) {
    const u16 p = CopyPort(from);
    if (p == 0) return;
    CopyPortToBitmap(p, to, source, x, y);
    ReleasePort(p);
}
