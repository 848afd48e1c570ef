// The scroll-bar control of the canvas window: two arrow buttons, a track and a
// thumb. The bar never changes its own value: it posts the value the pen asks for
// (type 15 while the pen is down, type 9 when it lifts) and the program applies it;
// the platform then hands the type-15 event back, which starts the next pass.
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/patterns.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"

namespace {

constexpr u16 kDraw = 0, kRedraw = 1, kHandleEvent = 3;
constexpr u8 kIdle = 1;
enum BarPart : u16 { kFirstArrow = 2, kSecondArrow = 3, kTrackBefore = 4, kTrackAfter = 5, kThumb = 6, kOutline = 7 };
constexpr u32 kRepeatTicks = 150;
constexpr i16 kCaptureMargin = 20;

const u8 kTrackPattern[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
const u8 kOutlinePattern[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};

// Geometry along the bar's long axis, recomputed before every use.
struct Geometry {
    Rect bar;
    bool horizontal;
    i16 s;  // arrow button size
    i16 L;  // track length the thumb can move over
    i16 t;  // thumb length
    i16 p;  // thumb position
};

// The drag variables, shared by both bars: the platform calls the module for one
// control at a time.
struct DragState {
    i16 grab = 0;
    i16 q = 0;
    i16 before = 0;
};
DragState drag;

Geometry Measure(const u8* record) {
    Geometry g{};
    g.bar = ControlRectOf(record);
    g.horizontal = g.bar.width > g.bar.height;
    g.s = g.horizontal ? g.bar.height : g.bar.width;
    const i16 longer = g.horizontal ? g.bar.width : g.bar.height;
    g.L = static_cast<i16>(longer - 2 * g.s - 2);
    g.t = g.L > g.s ? g.s : 0;
    if (ControlMaximum(record) > ControlMinimum(record)) {
        g.L = static_cast<i16>(g.L - g.t);
        g.p = static_cast<i16>(static_cast<i32>(g.L) * (ControlValue(record) - ControlMinimum(record)) /
                               (ControlMaximum(record) - ControlMinimum(record)));
    } else {
        g.t = 0;
        g.p = 0;
    }
    return g;
}

Rect Along(const Geometry& g, int offset, int length) {
    if (g.horizontal) return {static_cast<i16>(g.bar.x + offset), g.bar.y, static_cast<i16>(length), g.bar.height};
    return {g.bar.x, static_cast<i16>(g.bar.y + offset), g.bar.width, static_cast<i16>(length)};
}

Rect PartRect(const Geometry& g, u16 part) {
    switch (part) {
        case kFirstArrow: return Along(g, 0, g.s);
        case kSecondArrow: return Along(g, g.L + g.t + g.s + 2, g.s);
        case kTrackBefore: return Along(g, g.s + 1, g.p);
        case kTrackAfter: return Along(g, g.s + g.p + g.t + 1, g.L - g.p);
        case kThumb: return Along(g, g.s + g.p + 1, g.t);
        default: return Along(g, g.s + drag.q + 1, g.t);
    }
}

// The arrow's tip lies 2 pixels in from the button's outer edge: a triangular head
// and a narrower shaft.
void DrawArrow(const Geometry& g, u16 part) {
    const Rect b = PartRect(g, part);
    const int n = g.s - 4;
    const int toward = part == kFirstArrow ? 1 : -1;  // from the tip inwards
    const int tip = g.horizontal ? (part == kFirstArrow ? b.x + 2 : b.x + b.width - 3)
                                 : (part == kFirstArrow ? b.y + 2 : b.y + b.height - 3);
    const int centre = g.horizontal ? b.y + b.height / 2 : b.x + b.width / 2;
    const i16 previousSize = GetPenSize();
    SetPenSize(1);
    const int head = n / 2;
    const int shaft = head - (head / 2 + 1);
    for (int k = 0; k < n; ++k) {
        const int half = k < head ? k : shaft;
        const int along = tip + toward * k;
        if (g.horizontal)
            DrawLine(static_cast<i16>(along), static_cast<i16>(centre - half), static_cast<i16>(along),
                     static_cast<i16>(centre + half));
        else
            DrawLine(static_cast<i16>(centre - half), static_cast<i16>(along), static_cast<i16>(centre + half),
                     static_cast<i16>(along));
    }
    SetPenSize(previousSize);
}

// Drawn in pattern mode 2, so drawing it twice at the same place removes it.
void ToggleOutline(const Geometry& g) {
    u8 pattern[8];
    GetPattern(pattern);
    const u16 mode = GetPatternMode();
    SetPattern(kOutlinePattern);
    SetPatternMode(2);
    Rect r = PartRect(g, kOutline);
    InsetRect(&r, 1);
    FillFrame(1, &r, 3);
    SetPattern(pattern);
    SetPatternMode(mode);
}

void InvertPart(const Geometry& g, u16 part) {
    const Rect r = PartRect(g, part);
    InvertRect(&r, 0);
}

void Draw(u8* record, bool whole) {
    u8 pattern[8];
    GetPattern(pattern);
    const u16 mode = GetPatternMode();
    SetPatternMode(0);
    SetPattern(kTrackPattern);
    const Geometry g = Measure(record);
    if (whole) {
        EraseRect(&g.bar, 0);
        DrawFrame(ControlFrameStyle(record), &g.bar, 0);
        for (u16 part : {kFirstArrow, kSecondArrow}) {
            const Rect r = PartRect(g, part);
            DrawFrame(1, &r, 0);
            DrawArrow(g, part);
        }
        if (ControlState(record) == 0) SetControlState(record, kIdle);
        if (ControlState(record) == kFirstArrow || ControlState(record) == kSecondArrow)
            InvertPart(g, ControlState(record));
    }
    if (ControlEnabled(record)) {
        for (u16 part : {kTrackBefore, kTrackAfter}) {
            const Rect r = PartRect(g, part);
            FillRect(&r, 0);
        }
        if (g.t > 0) {
            Rect thumb = PartRect(g, kThumb);
            EraseRect(&thumb, 0);
            InsetRect(&thumb, 1);
            DrawFrame(1, &thumb, 3);
            if (ControlState(record) == kThumb) ToggleOutline(g);
        }
    }
    SetPattern(pattern);
    SetPatternMode(mode);
}

void ShowPressed(u8* record, const Geometry& g, u16 part, bool pressed) {
    if (part == kFirstArrow || part == kSecondArrow) InvertPart(g, part);
    if (part == kThumb) ToggleOutline(g);
    SetControlState(record, pressed ? static_cast<u8>(part) : kIdle);
}

i16 Clamp(i32 v, i32 low, i32 high) { return static_cast<i16>(v < low ? low : (v > high ? high : v)); }

// Moves the thumb's outline with the pen along the bar.
void FollowThumb(u8* record, const Geometry& g, i16 x, i16 y, bool first) {
    const i16 position = static_cast<i16>((g.horizontal ? x - g.bar.x : y - g.bar.y) - (g.s + 1));
    if (first) {
        drag.grab = static_cast<i16>(position - g.p);
        drag.before = g.p;
        drag.q = g.p;
    }
    if (ControlState(record) != kThumb) return;
    const i16 q = Clamp(position - drag.grab, 0, g.L);
    if (q != drag.q || first) {
        ToggleOutline(g);
        drag.q = q;
        ToggleOutline(g);
    }
}

// The events the bar posts are copies of the event it was handed (its first
// event_record::kCopiedBytes bytes) with a new type.
struct EventCopy {
    u8 bytes[kEventRecordSize] = {};
    EventCopy(const u8* event, u16 type) {
        for (std::size_t i = 0; i < event_record::kCopiedBytes; ++i) bytes[i] = event[i];
        SetEventType(bytes, type);
    }
    void Post() {
        u16 error = 0;
        PostEvent(bytes, &error);
    }
};

u8 PenDown(u8* record, const u8* event) {
    const Geometry g = Measure(record);
    const i16 x = EventX(event), y = EventY(event);
    for (u16 part = kFirstArrow; part <= kThumb; ++part) {
        const Rect r = PartRect(g, part);
        if (r.width > 0 && r.height > 0 && PointInRect(x, y, &r)) {
            EventCopy pressed(event, kControlEvent);
            SetEventControl(pressed.bytes, ControlId(record));
            SetScrollPart(pressed.bytes, part);
            pressed.Post();
            return 1;
        }
    }
    return 0;
}

// A click so short that the pen is already up at the first look, where it went
// down: the part was pressed, and steps once, as a held press does at once.
bool ClickedAtOnce(bool first, u8 down, i16 x, i16 y, const Rect& capture) {
    return first && !down && PointInRect(x, y, &capture);
}

u8 TrackingPass(u8* record, const u8* event, u16* error) {
    const bool first = EventTypeOf(event) == kControlEvent;
    if (first) SetControlState(record, kIdle);
    const u16 part = ScrollPartOf(event);
    Geometry g = Measure(record);
    // A new drag starts where the thumb is: pressing shows the outline there, not
    // where the last drag of either bar left it.
    if (first && part == kThumb) drag.before = drag.q = g.p;
    Rect capture = part == kThumb ? g.bar : PartRect(g, part);
    InsetRect(&capture, -kCaptureMargin);
    const u32 start = GetTickCount();
    i16 v = ControlValue(record);
    i16 x = 0, y = 0;
    u8 down = 0;
    bool firstStep = first;
    do {
        TrackPen(&x, &y, &down, error);
        const bool pressed = ControlState(record) == part;
        if (!down) {
            if (pressed) ShowPressed(record, g, part, false);
        } else if (PointInRect(x, y, &capture)) {
            if (!pressed) ShowPressed(record, g, part, true);
        } else if (pressed) {
            ShowPressed(record, g, part, false);
            if (part == kThumb) drag.q = drag.before;
        }
        if (part == kThumb) {
            if (down) FollowThumb(record, g, x, y, firstStep);
            v = g.L > 0 ? static_cast<i16>(ControlMinimum(record) +
                                           static_cast<i32>(drag.q) *
                                               (ControlMaximum(record) - ControlMinimum(record) + 1) / g.L)
                        : ControlValue(record);
        } else if ((ControlState(record) == part || ClickedAtOnce(first, down, x, y, capture)) &&
                   (first ? kRepeatTicks : GetTickCount() - start) >= kRepeatTicks) {
            const i16 step = part == kFirstArrow || part == kSecondArrow ? 1 : ControlPageStep(record);
            v = static_cast<i16>(part == kFirstArrow || part == kTrackBefore ? v - step : v + step);
        }
        v = Clamp(v, ControlMinimum(record), ControlMaximum(record));
        firstStep = false;
    } while (down && v == ControlValue(record) && *error == 0);

    if (*error != 0 || (down && v == ControlValue(record))) return 1;
    EventCopy outcome(event, down ? kScrollTracking : kControlActivated);
    SetEventState(outcome.bytes, down);
    SetEventPoint(outcome.bytes, x, y);
    SetScrollValues(outcome.bytes, ControlValue(record), v);
    outcome.Post();
    return 1;
}

u8 HandleEvent(u8* record, const u8* event, u16* error) {
    if (ControlState(record) == 0 || !ControlEnabled(record)) return 0;
    const u16 type = EventTypeOf(event);
    if (type == kPenDown) return PenDown(record, event);
    if ((type == kControlEvent || type == kScrollTracking) && EventControl(event) == ControlId(record))
        return TrackingPass(record, event, error);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) u8 ControlEntry(u16 message, u8* record, u8* event, u16* error) {
    AttachToPlatform();
    if (ControlState(record) == kControlHidden) return 1;
    switch (message) {
        case kDraw: Draw(record, true); return 1;
        case kRedraw: Draw(record, false); return 1;
        case kHandleEvent: return HandleEvent(record, event, error);
        default: return 0;
    }
}
