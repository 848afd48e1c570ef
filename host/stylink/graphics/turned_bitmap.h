// Program Bitmaps laid out for a turned screen. Orientation k stores the picture
// as the screen memory of a screen turned k quarter turns clockwise holds it: the
// stored rows are the picture turned k quarter turns counter-clockwise, so they run
// along the picture's height for odd k. Turning a picture clockwise and raising
// its orientation by one therefore leaves the stored rows as they are, the way a
// turned screen shows the same memory turned.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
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
    friend bool operator==(const TurnedLayout&, const TurnedLayout&) = default;
};

// The layout a "BI" header names, when the header is an uncompressed Bitmap's of
// a sound size and the block of `blockBytes` it begins holds all its stored rows.
std::optional<TurnedLayout> BitmapHeaderLayout(const std::uint8_t* header, std::uint32_t blockBytes);

// Writes into `to` the picture of `from` turned `quarterTurns` quarter turns
// counter-clockwise (taken modulo 4): `to` is as large as `from`, width and height
// exchanged for an odd count. Eight rows by eight columns at a time, as one 64-bit
// word transposed. Only the picture's pixels of `to` are written, with the bits
// beyond its width in their last byte white; `from` and `to` are distinct memory.
void TurnBits(const BitmapView& from, const BitmapView& to, int quarterTurns);

// The program Bitmap a port's pixel segment lies in, when the segment is the data
// of a live "BI" block (one paragraph after its header) of the port's size.
struct PortBitmap {
    std::uint8_t* data = nullptr;
    TurnedLayout layout;

    BitmapView Stored() const { return {data, layout.RowBytes(), layout.RowLength(), layout.Rows()}; }
};
std::optional<PortBitmap> BitmapBehindPort(std::uint16_t pixelSegment, int width, int height);

// A turned Bitmap's picture as upright rows for drawing, with the stored bytes it
// was made from: it stands for the Bitmap for as long as those bytes are what the
// Bitmap holds, which the program may change directly at any time.
class UprightCopy {
public:
    explicit UprightCopy(const PortBitmap& bitmap);

    bool Shows(const PortBitmap& bitmap) const;
    BitmapView View() { return {pixels_.data(), rowBytes_, bitmap_.layout.width, bitmap_.layout.height}; }
    // Stores what was drawn into the upright picture back into the Bitmap.
    void WriteBack();

private:
    PortBitmap bitmap_;
    int rowBytes_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> stored_;  // the Bitmap's data bytes as the picture stands for them
};

// Upright copies kept from one drawing call to the next: a turned selection is
// drawn at every step of a drag, and turning it upright for each would cost far
// more than the drawing. Each use compares the Bitmap's bytes with the copy's.
class UprightCopies {
public:
    std::shared_ptr<UprightCopy> For(const PortBitmap& bitmap);

private:
    static constexpr std::size_t kKept = 2;           // the selection, and one more (the clipboard)
    std::vector<std::shared_ptr<UprightCopy>> kept_;  // the most recently used first
};

// A surface's use of an upright copy: what the surface drew goes back into the
// Bitmap when the last copy of the surface is gone.
class UprightDrawing {
public:
    explicit UprightDrawing(std::shared_ptr<UprightCopy> copy) : copy_(std::move(copy)) {}
    ~UprightDrawing() {
        if (drawn_) copy_->WriteBack();
    }
    UprightDrawing(const UprightDrawing&) = delete;
    UprightDrawing& operator=(const UprightDrawing&) = delete;

    BitmapView View() { return copy_->View(); }
    void MarkDrawn() { drawn_ = true; }

private:
    std::shared_ptr<UprightCopy> copy_;
    bool drawn_ = false;
};

}  // namespace stylink::gfx
