// Program Bitmaps laid out for a turned screen. Orientation k stores the picture
// as the screen memory of a screen turned k quarter turns clockwise holds it: the
// stored rows are the picture turned k quarter turns counter-clockwise, so they run
// along the picture's height for odd k. Turning a picture clockwise and raising
// its orientation by one therefore leaves the stored rows as they are, the way a
// turned screen shows the same memory turned.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

struct TurnedLayout {
    int width = 0;  // of the picture, as the header names it
    int height = 0;
    int orientation = 0;  // 0..3

    int RowLength() const { return orientation & 1 ? height : width; }
    int Rows() const { return orientation & 1 ? width : height; }
    int RowBytes() const { return BitmapView::RowBytesFor(RowLength()); }
    // Data bytes: whole-word rows, the row count rounded up to a multiple of 8.
    std::uint32_t DataBytes() const;
    // Where picture pixel (x, y) lies: the stored row and the pixel within it.
    Point StoredAt(int x, int y) const;
};

// The layout a "BI" header names, when the header is an uncompressed Bitmap's of
// a sound size and the block of `blockBytes` it begins holds all its stored rows.
std::optional<TurnedLayout> BitmapHeaderLayout(const std::uint8_t* header, std::uint32_t blockBytes);

bool StoredBlack(const std::uint8_t* data, const TurnedLayout& layout, int x, int y);
void SetStoredBlack(std::uint8_t* data, const TurnedLayout& layout, int x, int y, bool black);

// The program Bitmap a port's pixel segment lies in, when the segment is the data
// of a live "BI" block (one paragraph after its header) of the port's size.
struct PortBitmap {
    std::uint8_t* data = nullptr;
    TurnedLayout layout;
};
std::optional<PortBitmap> BitmapBehindPort(std::uint16_t pixelSegment, int width, int height);

// A turned Bitmap's picture as upright rows for drawing; written back into the
// Bitmap when the last copy of the surface goes, if anything was drawn.
class UprightCopy {
public:
    explicit UprightCopy(const PortBitmap& bitmap);
    ~UprightCopy();
    UprightCopy(const UprightCopy&) = delete;
    UprightCopy& operator=(const UprightCopy&) = delete;

    BitmapView View() { return {pixels_.data(), rowBytes_, bitmap_.layout.width, bitmap_.layout.height}; }
    void MarkDrawn() { drawn_ = true; }

private:
    PortBitmap bitmap_;
    int rowBytes_;
    std::vector<std::uint8_t> pixels_;
    bool drawn_ = false;
};

}  // namespace stylink::gfx
