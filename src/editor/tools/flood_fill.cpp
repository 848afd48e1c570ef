#include "src/editor/tools/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"

namespace {

using Word = std::uint64_t;
constexpr Word kAll = ~Word{0};

// The region is found on a copy of the view, and each span found is marked black
// in it at once, so that the search never comes back to a span. The copy is taken
// from the mark port's pixel memory into memory of the fill's own, 64 pixels to a
// word with the leftmost in the top bit, and framed in black: a word left of the
// view's first memory word, the rest of its last word and one more to the right,
// a row above and a row below. The frame ends every run and every row at the
// view's edges without a test of the bounds. Column c of the copy is window x =
// c + xOrigin; row r is window y = r + yOrigin.
struct Marks {
    std::vector<Word> words;
    int stride;  // words a row
    int xOrigin, yOrigin;
    Word* Row(int r) { return words.data() + static_cast<std::size_t>(r) * stride; }
    const Word* Row(int r) const { return words.data() + static_cast<std::size_t>(r) * stride; }
};

// The view within the mark port, the maxima exclusive, and the port's memory.
struct View {
    i16 xmin, xmax, ymin, ymax;
    u8* pixels;
    u16 rowBytes;
    int FirstWord() const { return xmin >> 4; }
    int Words() const { return ((xmax - 1) >> 4) - FirstWord() + 1; }  // 16-bit words a row
    u8* Row(int y) const { return pixels + static_cast<std::size_t>(y) * rowBytes; }
};

// The marks as the mark port's view holds the picture: its pixels, each 16-bit
// word in its quarter of a 64-bit one, and black wherever the frame is.
Marks CopyMarks(const View& v) {
    const int words = v.Words();
    Marks m{{}, 2 + (words + 3) / 4, 16 * v.FirstWord() - 64, v.ymin - 1};
    m.words.assign(static_cast<std::size_t>(m.stride) * (v.ymax - v.ymin + 2), kAll);
    const int leftEdge = v.xmin & 15, right = v.xmax - m.xOrigin;
    for (int y = v.ymin; y < v.ymax; ++y) {
        Word* row = m.Row(y - m.yOrigin);
        const u8* from = v.Row(y) + 2 * v.FirstWord();
        for (int k = 0; k < words; ++k) {
            const int shift = 48 - 16 * (k & 3);
            Word& w = row[1 + k / 4];
            w = (w & ~(Word{0xffff} << shift)) | Word{dos::Peek16(from, 2 * static_cast<std::size_t>(k))} << shift;
        }
        if (leftEdge != 0) row[1] |= kAll << (64 - leftEdge);
        row[right >> 6] |= kAll >> (right & 63);
    }
    return m;
}

// The first black column at c or right of it; the frame has one on every row.
int NextBlack(const Word* row, int c) {
    int i = c >> 6;
    Word bits = row[i] & (kAll >> (c & 63));
    while (bits == 0) bits = row[++i];
    return 64 * i + std::countl_zero(bits);
}

// The last black column at c or left of it.
int LastBlack(const Word* row, int c) {
    int i = c >> 6;
    Word bits = row[i] & (kAll << (63 - (c & 63)));
    while (bits == 0) bits = row[--i];
    return 64 * i + 63 - std::countr_zero(bits);
}

// The first white column from c to end, or end + 1 when there is none.
int NextWhite(const Word* row, int c, int end) {
    int i = c >> 6;
    Word bits = ~row[i] & (kAll >> (c & 63));
    while (bits == 0) {
        if (++i > end >> 6) return end + 1;
        bits = ~row[i];
    }
    return std::min(end + 1, 64 * i + std::countl_zero(bits));
}

// Marks the columns from left to right, both included.
void Mark(Word* row, int left, int right) {
    const int first = left >> 6, last = right >> 6;
    const Word head = kAll >> (left & 63), tail = kAll << (63 - (right & 63));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::fill(row + first + 1, row + last, kAll);
    row[last] |= tail;
}

// A row still to search from `left` to `right`, both included: the columns under
// (or over) a span found on the row `row - dir`, which covers them, and whose
// columns left - 1 and right + 1 are black or marked. Each span found there goes
// on to the row beyond (row + dir) under all its columns, and back to the row
// `row - dir` under the columns by which it overhangs the range.
struct Todo {
    int row, left, right, dir;
};

// Marks the span through column c of row r (c itself is not looked at: it is the
// pen-down point) and everything four-connected to it that is white. The rows
// still to search live on an explicit stack: a region of many rows nests far
// deeper than the call stack may go.
void Search(Marks& m, int c, int r) {
    Word* row = m.Row(r);
    const int left = LastBlack(row, c - 1) + 1, right = NextBlack(row, c + 1) - 1;
    Mark(row, left, right);
    std::vector<Todo> todo;
    todo.reserve(256);
    todo.push_back({r + 1, left, right, 1});
    todo.push_back({r - 1, left, right, -1});
    while (!todo.empty()) {
        const Todo t = todo.back();
        todo.pop_back();
        row = m.Row(t.row);
        for (int x = NextWhite(row, t.left, t.right); x <= t.right;) {
            // Within the range the column before a white one is black, but for the
            // first column, whose span may reach further left.
            const int l = x == t.left ? LastBlack(row, x - 1) + 1 : x, rr = NextBlack(row, x + 1) - 1;
            Mark(row, l, rr);
            todo.push_back({t.row + t.dir, l, rr, t.dir});
            if (l < t.left - 1) todo.push_back({t.row - t.dir, l, t.left - 2, -t.dir});
            if (rr > t.right + 1) todo.push_back({t.row - t.dir, t.right + 2, rr, -t.dir});
            x = NextWhite(row, rr + 2, t.right);
        }
    }
}

// Leaves in the view of the mark port the pixels the search filled, black, and
// the rest white: those marked now and white before, and the pen-down point,
// which the first span takes whatever it was.
void KeepFilled(const View& v, const Marks& m, i16 x, i16 y) {
    const int words = v.Words();
    for (int yy = v.ymin; yy < v.ymax; ++yy) {
        const Word* row = m.Row(yy - m.yOrigin);
        u8* to = v.Row(yy) + 2 * v.FirstWord();
        for (int k = 0; k < words; ++k) {
            const auto marks = static_cast<u16>(row[1 + k / 4] >> (48 - 16 * (k & 3)));
            u16 inView = 0xffff;
            if (k == 0) inView &= static_cast<u16>(0xffffu >> (v.xmin & 15));
            if (k == words - 1) inView &= static_cast<u16>(0xffffu << (15 - ((v.xmax - 1) & 15)));
            const std::size_t at = 2 * static_cast<std::size_t>(k);
            dos::Poke16(to, at, static_cast<u16>((marks ^ dos::Peek16(to, at)) & inView));
        }
    }
    u8* seed = v.Row(y) + 2 * static_cast<std::size_t>(x >> 4);
    dos::Poke16(seed, 0, static_cast<u16>(dos::Peek16(seed, 0) | 0x8000u >> (x & 15)));
}

}  // namespace

void FloodFill(i16 x, i16 y) {
    ClearAnchor();
    const Rect& v = editor.viewRect;
    Rect mark;
    GetPortRect(editor.scratchPort, &mark);
    const View view{std::max(v.x, mark.x),
                    std::min(static_cast<i16>(v.x + v.width), mark.width),
                    std::max(v.y, mark.y),
                    std::min(static_cast<i16>(v.y + v.height), mark.height),
                    dos::FarPointer(PortPixelSegment(GetWindowInfo(editor.scratchPort))),
                    RowBytesFor(static_cast<u16>(mark.width))};
    if (x < view.xmin || x >= view.xmax || y < view.ymin || y >= view.ymax) return;
    // The copy takes the whole view whatever clip the scratch port has.
    SetPort(editor.scratchPort);
    Rect markClip;
    GetClipRect(&markClip);
    SetClipRect(nullptr);
    CopyBits(editor.window, editor.scratchPort, &v, v.x, v.y);
    SetClipRect(&markClip);
    SetPort(editor.window);

    Marks marks = CopyMarks(view);
    Search(marks, x - marks.xOrigin, y - marks.yOrigin);
    // The region goes into the window in one pass, through the filled pixels.
    KeepFilled(view, marks, x, y);
    const Rect region{view.xmin, view.ymin, static_cast<i16>(view.xmax - view.xmin),
                      static_cast<i16>(view.ymax - view.ymin)};
    FillMask(editor.scratchPort, &region, region.x, region.y);
}
