// The platform's one drawing mechanism. Every 1-bit pixel the platform changes, in
// any port, goes through `Blit`: copying bits, filling with a pattern, lines,
// frames, glyphs and text cells are all boxes or rows of it. Families that draw
// (text, controls, the message box) call the port-level functions below; they
// never write pixel memory themselves.
//
// Pixel memory everywhere: rows of 16-bit little-endian words, leftmost pixel in
// bit 15, 1 = black, `rowBytes` apart.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace stylink {
struct Platform;
}

namespace stylink::gfx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// x, y, width, height; holds the pixels x <= px < x + width, y <= py < y + height.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    Box Moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    friend bool operator==(const Box&, const Box&) = default;
};

// The common part of two boxes; empty (width or height 0) when they do not meet.
// Inline: every drawing call clips its boxes several times.
inline Box Intersect(Box a, Box b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.Right(), b.Right());
    const int y1 = std::min(a.Bottom(), b.Bottom());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Plain 1-bit pixel memory: a port's, a bitmap's, or a font's glyph strip. The
// view does not own the bytes.
struct BitmapView {
    std::uint8_t* bits = nullptr;
    int rowBytes = 0;  // even
    int width = 0;
    int height = 0;

    static int RowBytesFor(int width) { return ((width + 15) / 16) * 2; }
    Box Bounds() const { return {0, 0, width, height}; }
};

// 8 x 8, one byte per row from the top, bit 7 the leftmost pixel, set = black.
struct Pattern {
    std::array<std::uint8_t, 8> rows{};
    friend bool operator==(const Pattern&, const Pattern&) = default;
};
inline constexpr Pattern kBlack{{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};

// How the source's black pixels meet the destination. Only Copy also writes the
// source's white pixels.
enum class Combine : std::uint8_t {
    Copy,   // destination = source
    Or,     // black source pixels are drawn black, the rest stays (transparent)
    Clear,  // black source pixels turn the destination white
    Xor,    // black source pixels invert the destination; doing it twice undoes it
};

// What is combined into the destination: the pixels of `bits` (with `at` the
// source pixel that meets the top-left of the destination box), masked by
// `pattern` (pattern pixel (0, 0) at `patternOrigin`, destination memory
// coordinates). Without bits the source is all black; without a pattern it is not
// masked. So: no bits and no pattern is a solid fill, a pattern alone a pattern
// fill, bits alone a copy.
struct Source {
    const BitmapView* bits = nullptr;
    Point at;
    const Pattern* pattern = nullptr;
    Point patternOrigin;
};

// Which implementation Blit may use. The fast paths (aligned word rows, solid and
// pattern fills, shifted copies, with vector instructions as wide as the CPU has)
// give the same pixels as the general path; tests force the general path, and
// the fast paths without the wider instructions some CPUs lack, to compare them.
enum class Paths : std::uint8_t { Fast, Narrow, GeneralOnly };

// Combines `source` into `target` over `box` (target pixel coordinates), clipped
// to `clip`, to the target's size and to the source bitmap's size. Source and
// target may be the same memory, overlapping in any direction: the result is as if
// the source had been read whole before anything was written.
void Blit(const BitmapView& target, Box box, Box clip, const Source& source, Combine op, Paths paths = Paths::Fast);

class UprightDrawing;

// The boxes a surface may draw in: nearly always one or a few (a port, less the
// windows in front of it), so the first few live in place and resolving a port
// for one line or pixel takes nothing from the heap.
class Boxes {
public:
    void push_back(const Box& box) {
        if (count_ < kInPlace) {
            inPlace_[count_] = box;
        } else {
            if (count_ == kInPlace) heap_.assign(inPlace_.begin(), inPlace_.end());
            heap_.push_back(box);
        }
        ++count_;
    }
    void clear() {
        count_ = 0;
        heap_.clear();
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Box* begin() const { return count_ > kInPlace ? heap_.data() : inPlace_.data(); }
    const Box* end() const { return begin() + count_; }
    const Box& operator[](std::size_t i) const { return begin()[i]; }

private:
    static constexpr std::size_t kInPlace = 4;
    std::array<Box, kInPlace> inPlace_{};
    std::vector<Box> heap_;  // all of them, once there are more than kInPlace
    std::size_t count_ = 0;
};

// A port resolved for drawing. `memory` is the port's pixel memory (the screen's
// for a window); `origin` is where the port's (0, 0) lies in it; `visible` are the
// boxes of memory that drawing may change: the port's clip and bounds and, for a
// window, its rect less the shown windows in front of it. Coordinates handed to
// the functions below are the port's own (local); patterns align to them. A port
// over a turned Bitmap draws into an upright copy of its picture (kept from call to
// call while the Bitmap's bytes stay as they were), which goes back into the
// Bitmap when the last copy of the surface is gone.
struct Surface {
    BitmapView memory;
    Point origin;
    Box bounds;  // local: 0, 0, width, height
    Boxes visible;
    bool onScreen = false;
    std::shared_ptr<UprightDrawing> upright;
};

enum class Clipping : std::uint8_t {
    PortClip,  // drawing: the port's clip rect applies
    Bounds,    // only the port's bounds (and the windows in front)
};

// Resolves a port or window handle; nothing for a handle that is neither (a freed
// record, a foreign segment, 0).
std::optional<Surface> OpenSurface(Platform& platform, std::uint16_t port, Clipping clipping = Clipping::PortClip);

// Draws `source` into `surface` over the local box. Bits are read in their own
// coordinates (`source.at`); the pattern is aligned to the surface's port and
// `source.patternOrigin` is ignored. Marks the screen changed when it drew on it.
void Draw(Platform& platform, const Surface& surface, Box local, const Source& source, Combine op);

// One row of a shape, both ends included (x0 may be greater than x1).
void DrawSpan(Platform& platform, const Surface& surface, int y, int x0, int x1, const Source& source, Combine op);

// Copies `from`'s local box to `to` at `at`, clipped to the source's bounds and to
// the destination's clip. False when either handle is not a live port.
bool CopyPortBits(Platform& platform, std::uint16_t from, std::uint16_t to, Box box, Point at);

// Combines `pattern` in `op` into `to`, with `mask`'s local box placed at `at`,
// through the black pixels the mask shows there: where the mask is white, covered
// by a window in front of it or outside its bounds, `to` keeps its pixels in every
// mode (under the mask, Copy puts the pattern's white pixels as well as its black
// ones). Clipped to the destination's clip; the pattern aligns to `to`. False when
// either handle is not a live port.
bool FillPortMask(Platform& platform, std::uint16_t mask, std::uint16_t to, Box box, Point at, const Pattern& pattern,
                  Combine op);

// The pen state the drawing operations use (SetPattern, SetPatternMode): the
// current pattern and the combine mode its pattern mode stands for.
Pattern CurrentPattern(const Platform& platform);
Combine PatternCombine(const Platform& platform);

}  // namespace stylink::gfx
