#include "src/editor/tools/flood_fill.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"

namespace {

// The spans are found on a copy of the view in the scratch port, where each span is
// marked black as soon as it is painted: the search never comes back to a span,
// whatever white pixels the pattern leaves in the window. The fill reads and marks
// the copy in the port's pixel memory itself (rows of 16-bit words, leftmost
// pixel in the top bit, 1 = black), the pixels GetPixel and DrawLine in the port
// would read and set; only the painting goes through the platform.
struct Fill {
    i16 xmin, xmax, ymin, ymax;  // the view within the mark port; the maxima are exclusive
    u8* marks;
    u16 rowBytes;
};

// One span being worked on: after it is painted, the row ahead (y + dir) under the
// whole span is searched, then the row behind (y - dir) beyond the parent span on
// either side. col is where the search goes on once the span found last is done.
struct Span {
    i16 y, dir;
    i16 left, right;
    i16 parentLeft, parentRight;
    u8 stage;  // 0 ahead, 1 behind on the left, 2 behind on the right
    i16 col;
};

const u8* MarkRow(const Fill& f, i16 y) { return f.marks + static_cast<std::size_t>(y) * f.rowBytes; }

// Mark bits of a row's word `word`, set for the pixels that are `black`.
u16 WordOf(const u8* row, int word, bool black) {
    const u16 bits = dos::Peek16(row, 2 * static_cast<std::size_t>(word));
    return black ? bits : static_cast<u16>(~bits);
}

// The first column from `from` to `to` whose mark is `black`, or to + 1: a word
// at a time, as many columns are passed over.
int FirstOf(const u8* row, int from, int to, bool black) {
    for (int x = from; x <= to; x = (x | 15) + 1) {
        const u16 hits = WordOf(row, x >> 4, black) & (0xffffu >> (x & 15));
        if (hits != 0) return std::min(to + 1, (x & ~15) + std::countl_zero(hits));
    }
    return to + 1;
}

// The last column from `to` down to `from` whose mark is `black`, or from - 1.
int LastOf(const u8* row, int from, int to, bool black) {
    for (int x = to; x >= from; x = (x & ~15) - 1) {
        const u16 hits = WordOf(row, x >> 4, black) & static_cast<u16>(0xffffu << (15 - (x & 15)));
        if (hits != 0) return std::max(from - 1, (x | 15) - std::countr_zero(hits));
    }
    return from - 1;
}

// Sets the mark of every pixel from left to right, both included, of row y.
void Mark(const Fill& f, i16 left, i16 right, i16 y) {
    u8* row = f.marks + static_cast<std::size_t>(y) * f.rowBytes;
    for (int word = left >> 4; word <= right >> 4; ++word) {
        const int from = std::max(static_cast<int>(left), 16 * word) - 16 * word;
        const int to = std::min(static_cast<int>(right), 16 * word + 15) - 16 * word;
        const u16 bits = static_cast<u16>((0xffffu >> from) & (0xffffu << (15 - to)));
        dos::Poke16(row, 2 * static_cast<std::size_t>(word),
                    dos::Peek16(row, 2 * static_cast<std::size_t>(word)) | bits);
    }
}

// Finds, marks and paints the span through column x of row y; x itself is not
// looked at, since the caller found it fillable (or it is the pen-down point).
Span PaintSpan(const Fill& f, i16 x, i16 y, i16 dir, i16 parentLeft, i16 parentRight) {
    const u8* row = MarkRow(f, y);
    const auto left = static_cast<i16>(LastOf(row, f.xmin, x - 1, true) + 1);
    const auto right = static_cast<i16>(FirstOf(row, x + 1, f.xmax - 1, true) - 1);
    Mark(f, left, right, y);
    PenLine(left, y, right, y);
    return {y, dir, left, right, parentLeft, parentRight, 0, left};
}

// The row searched and the columns of the current stage, both ends included.
i16 StageRow(const Span& s) { return static_cast<i16>(s.stage == 0 ? s.y + s.dir : s.y - s.dir); }
i16 StageDir(const Span& s) { return static_cast<i16>(s.stage == 0 ? s.dir : -s.dir); }
i16 StageStart(const Span& s) { return s.stage == 2 ? s.parentRight : s.left; }
i16 StageEnd(const Span& s) { return s.stage == 1 ? static_cast<i16>(s.parentLeft - 1) : s.right; }

// The spans still to finish live on an explicit stack: a region of many rows
// nests far deeper than the call stack may go.
void FillFrom(const Fill& f, i16 x, i16 y) {
    if (x < f.xmin || x >= f.xmax || y < f.ymin || y >= f.ymax) return;
    std::vector<Span> spans;
    spans.push_back(PaintSpan(f, x, y, 1, x, x));
    while (!spans.empty()) {
        Span& s = spans.back();
        if (s.col > StageEnd(s)) {
            if (++s.stage < 3) {
                s.col = StageStart(s);
                continue;
            }
            const i16 right = s.right;
            spans.pop_back();
            if (!spans.empty()) spans.back().col = static_cast<i16>(right + 1);
            continue;
        }
        const i16 row = StageRow(s);
        if (row < f.ymin || row >= f.ymax) {
            // Nothing beyond the view: the rest of this row is done with.
            s.col = static_cast<i16>(s.right + 1);
        } else {
            // Unfillable columns are passed over; the next span starts at the first
            // fillable one, if any is left in this stage.
            s.col = static_cast<i16>(FirstOf(MarkRow(f, row), s.col, StageEnd(s), false));
            if (s.col <= StageEnd(s)) {
                const Span child = PaintSpan(f, s.col, row, StageDir(s), s.left, s.right);
                spans.push_back(child);
            }
        }
    }
}

}  // namespace

void FloodFill(i16 x, i16 y) {
    ClearAnchor();
    const i16 size = SetPenSize(1);
    const Rect& v = editor.viewRect;
    Rect mark;
    GetPortRect(editor.scratchPort, &mark);
    const Fill f{std::max(v.x, mark.x),
                 std::min(static_cast<i16>(v.x + v.width), mark.width),
                 std::max(v.y, mark.y),
                 std::min(static_cast<i16>(v.y + v.height), mark.height),
                 dos::FarPointer(PortPixelSegment(GetWindowInfo(editor.scratchPort))),
                 RowBytesFor(static_cast<u16>(mark.width))};
    // The copy takes the whole view whatever clip the scratch port has.
    SetPort(editor.scratchPort);
    Rect markClip;
    GetClipRect(&markClip);
    SetClipRect(nullptr);
    CopyBits(editor.window, editor.scratchPort, &v, v.x, v.y);
    SetClipRect(&markClip);
    SetPort(editor.window);
    FillFrom(f, x, y);
    SetPenSize(size);
}
