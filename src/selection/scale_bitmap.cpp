// Nearest-neighbour scaling by running totals.
#include "src/selection/transform.h"

namespace {

constexpr u32 kMaxScaledSize = 1023;  // keeps size x 64 and the totals in 16 bits

// Stored rows: along the width for an even orientation, along the height for an
// odd one. Scaling the stored rows scales the picture along the same axes.
u16 RowLength(const Bitmap* b) { return BitmapOrientation(b) & 1 ? BitmapHeight(b) : BitmapWidth(b); }
u16 RowCount(const Bitmap* b) { return BitmapOrientation(b) & 1 ? BitmapWidth(b) : BitmapHeight(b); }

bool Black(const u8* row, u32 p) { return (row[(p >> 3) ^ 1] >> (7 - (p & 7))) & 1; }
void SetBlack(u8* row, u32 p) { row[(p >> 3) ^ 1] = static_cast<u8>(row[(p >> 3) ^ 1] | (0x80 >> (p & 7))); }

}  // namespace

Bitmap* ScaleBitmap(const Bitmap* source, u16 width, u16 height, u16* error) {
    if (width > kMaxScaledSize || height > kMaxScaledSize) {
        *error = kErrBitmapSize;
        return nullptr;
    }
    Bitmap* to = BitmapCreate(width, height, BitmapOrientation(source), error);
    if (to == nullptr) return nullptr;
    const u32 fromLength = RowLength(source), fromRows = RowCount(source);
    const u32 toLength = RowLength(to), toRows = RowCount(to);
    if (fromLength == 0 || fromRows == 0) return to;
    const u32 xStep = (toLength * 64) / fromLength, yStep = (toRows * 64) / fromRows;
    const u16 fromBytes = BitmapRowBytes(source), toBytes = BitmapRowBytes(to);
    const u8* from = BitmapData(source);
    u8* data = BitmapData(to);

    u32 yTotal = yStep, rowsDone = 0;
    for (u32 sy = 0; sy < fromRows; ++sy, yTotal += yStep) {
        const u32 n = (yTotal + 32) >> 6;
        const u32 count = n - rowsDone;
        rowsDone = n;
        if (count == 0) continue;
        // Every destination row starts at its own row start.
        u8* row = data + (n - count) * toBytes;
        const u8* fromRow = from + sy * fromBytes;
        u32 xTotal = xStep, colsDone = 0;
        for (u32 sx = 0; sx < fromLength; ++sx, xTotal += xStep) {
            const u32 m = (xTotal + 32) >> 6;
            if (Black(fromRow, sx))
                for (u32 c = colsDone; c < m; ++c) SetBlack(row, c);
            colsDone = m;
        }
        for (u32 k = 1; k < count; ++k)
            for (u16 b = 0; b < toBytes; ++b) row[k * toBytes + b] = row[b];
    }
    return to;
}
