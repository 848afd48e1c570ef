#include "src/editor/tools/flood_fill.h"

#include <vector>

#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"

namespace {

// The spans are found on a copy of the view in the scratch port, where each span is
// marked black as soon as it is painted: the search never comes back to a span,
// whatever white pixels the pattern leaves in the window.
struct Fill {
    i16 xmin, xmax, ymin, ymax;  // the view; the maxima are exclusive
    u16 markPort;
    u16 paintPort;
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

bool Fillable(i16 x, i16 y) { return GetPixel(x, y) == 0; }

// Finds, marks and paints the span through column x of row y; x itself is not
// looked at, since the caller found it fillable (or it is the pen-down point).
Span PaintSpan(const Fill& f, i16 x, i16 y, i16 dir, i16 parentLeft, i16 parentRight) {
    i16 left = x, right = x;
    while (left - 1 >= f.xmin && Fillable(static_cast<i16>(left - 1), y)) --left;
    while (right + 1 < f.xmax && Fillable(static_cast<i16>(right + 1), y)) ++right;
    DrawLine(left, y, right, y);
    SetPort(f.paintPort);
    PenLine(left, y, right, y);
    SetPort(f.markPort);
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
        } else if (!Fillable(s.col, row)) {
            ++s.col;
        } else {
            const Span child = PaintSpan(f, s.col, row, StageDir(s), s.left, s.right);
            spans.push_back(child);
        }
    }
}

}  // namespace

void FloodFill(i16 x, i16 y) {
    ClearAnchor();
    const i16 size = SetPenSize(1);
    const Rect& v = editor.viewRect;
    const Fill f{v.x, static_cast<i16>(v.x + v.width), v.y, static_cast<i16>(v.y + v.height), editor.scratchPort,
                 editor.window};
    // A mark the clip kept out would let the search come back to its span.
    SetPort(f.markPort);
    Rect markClip;
    GetClipRect(&markClip);
    SetClipRect(nullptr);
    CopyBits(editor.window, editor.scratchPort, &v, v.x, v.y);
    FillFrom(f, x, y);
    SetClipRect(&markClip);
    SetPort(f.paintPort);
    SetPenSize(size);
}
