// DefaultEvent: what the platform does with an event the program left to it. It
// operates the parts of the event's window: buttons track the pen and post
// type 9 when released inside, a second tap soon after posts type 8 too; choices
// become chosen; entry fields take the caret and the keys; lists select (type
// 12), choose (type 10) and scroll; module controls get the event (message 3).
#include <algorithm>

#include "abi/bytes.h"
#include "abi/keys.h"
#include "host/dos/memory.h"
#include "host/stylink/controls/control_draw.h"
#include "host/stylink/errors.h"
#include "host/stylink/event_record.h"
#include "host/stylink/events/input.h"
#include "host/stylink/fields/field_draw.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/lists/list_draw.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

constexpr std::uint32_t kDoubleTapMs = 400;

// `value` is the control event's flag or the list's chosen word.
void Post(Platform& p, std::uint16_t window, EventType type, std::uint16_t id, std::uint16_t value = 0) {
    QueuedEvent e{.window = window};
    SetEventType(e.record.data(), type);
    SetEventControl(e.record.data(), id);
    event_record::kValue.Set(e.record.data(), value);
    p.events.queue.push_back(e);
}

// True when this tap on `id` follows one on the same part soon enough to make a
// double tap; a double tap is not the first of another.
bool DoubleTap(Platform& p, const FormWindow& w, std::uint16_t id) {
    LastTap& last = p.windows.lastTap;
    const std::uint32_t now = p.display.NowMs();
    const bool isDouble = last.valid && last.window == w.handle && last.id == id && now - last.timeMs <= kDoubleTapMs;
    last = {w.handle, id, now, !isDouble};
    return isDouble;
}

gfx::Box ControlRect(const Control& c) { return gfx::RectAt(dos::FarPointer(c.record), control_record::kRect); }

// Follows the pen until it lifts, showing the control pressed while the pen is
// on it. True when it lifted on the control.
bool TrackPress(Platform& p, FormWindow& w, const Control& c) {
    const gfx::Box r = ControlRect(c);
    bool pressed = false;
    for (;;) {
        const PenState& pen = p.events.pen;
        const Point at = ScreenToWindow(p, w.handle, {pen.x, pen.y});
        const bool inside = pen.down && r.Contains(at.x, at.y);
        if (inside != pressed) {
            InvertPressed(p, w, c);
            pressed = inside;
        }
        if (!pen.down) return r.Contains(at.x, at.y);
        FollowPen(p);
    }
}

Control* ControlAt(FormWindow& w, int x, int y) {
    for (auto it = w.controls.rbegin(); it != w.controls.rend(); ++it)
        if (ControlRect(*it).Contains(x, y) && (it->kind == ControlKind::Module || !ControlHidden(*it))) return &*it;
    return nullptr;
}

void PressControl(Platform& p, FormWindow& w, Control& c, std::uint8_t* event, std::uint16_t* error) {
    if (ModuleEvent(p, w, c, event, error)) return;
    *error = kOk;
    if (!TrackPress(p, w, c)) return;
    Post(p, w.handle, kControlActivated, c.id);
    if (DoubleTap(p, w, c.id)) Post(p, w.handle, kControlEvent, c.id, 1);
}

void Activate(Platform& p, FormWindow& w, std::size_t index) {
    const std::size_t previous = w.activeField;
    w.activeField = index;
    if (previous < w.fields.size() && previous != index) DrawFieldPart(p, w, w.fields[previous]);
}

void PressField(Platform& p, FormWindow& w, Field& f, int x) {
    Activate(p, w, static_cast<std::size_t>(&f - w.fields.data()));
    if (DoubleTap(p, w, f.id))
        SelectAll(f);
    else
        MoveCaret(f, CaretAt(p, w, f, x));
    DrawFieldPart(p, w, f);
}

void PressList(Platform& p, FormWindow& w, List& l, int x, int y) {
    w.keyList = static_cast<std::size_t>(&l - w.lists.data());
    const std::size_t rows = VisibleRows(p, w, l);
    const ListSpot spot = ListSpotAt(p, w, l, x, y);
    const long page = std::max<long>(1, static_cast<long>(rows) - 1);
    switch (spot.kind) {
        case ListSpot::Kind::Outside: return;
        case ListSpot::Kind::LineUp: ScrollBy(l, -1, rows); break;
        case ListSpot::Kind::LineDown: ScrollBy(l, 1, rows); break;
        case ListSpot::Kind::PageUp: ScrollBy(l, -page, rows); break;
        case ListSpot::Kind::PageDown: ScrollBy(l, page, rows); break;
        case ListSpot::Kind::Item:
            // The item chosen is the one selected already: a tap on it, or the
            // second tap of a double tap, chooses it.
            DoubleTap(p, w, l.id);
            if (spot.item == l.selected) {
                Post(p, w.handle, kListChosen, l.id, 1);
                return;
            }
            Select(l, spot.item, rows);
            Post(p, w.handle, kListSelectionChanged, l.id);
            break;
    }
    DrawListPart(p, w, l);
}

void PenDown(Platform& p, FormWindow& w, std::uint8_t* event, std::uint16_t* error) {
    const int x = EventX(event);
    const int y = EventY(event);
    if (Control* c = ControlAt(w, x, y)) return PressControl(p, w, *c, event, error);
    for (Field& f : w.fields)
        if (f.editable && f.rect.Contains(x, y)) return PressField(p, w, f, x);
    for (List& l : w.lists)
        if (l.rect.Contains(x, y)) return PressList(p, w, l, x, y);
}

// The editable field after the active one, round to the first; none when the
// window has no editable field.
std::size_t NextEditable(const FormWindow& w) {
    const std::size_t count = w.fields.size();
    const std::size_t from = w.activeField < count ? w.activeField + 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (w.fields[(from + i) % count].editable) return (from + i) % count;
    return FormWindow::kNone;
}

void Key(Platform& p, FormWindow& w, const std::uint8_t* event) {
    if (EventStateOf(event) != 0) return;
    const std::uint16_t key = EventKey(event);
    const bool nonCharacter = EventNonCharacter(event) != 0;
    if (!nonCharacter && key == kKeyTab) {
        if (const std::size_t next = NextEditable(w); next < w.fields.size()) {
            Activate(p, w, next);
            SelectAll(w.fields[next]);
            DrawFieldPart(p, w, w.fields[next]);
        }
        return;
    }
    if (w.activeField < w.fields.size() && FieldKey(w.fields[w.activeField], key, nonCharacter)) {
        DrawFieldPart(p, w, w.fields[w.activeField]);
        return;
    }
    if (w.keyList < w.lists.size()) {
        List& l = w.lists[w.keyList];
        if (ListKey(l, key, nonCharacter, VisibleRows(p, w, l))) {
            DrawListPart(p, w, l);
            Post(p, w.handle, kListSelectionChanged, l.id);
        }
    }
}

// A choice that was activated becomes the chosen one of its window's group.
void Choose(Platform& p, FormWindow& w, std::uint16_t id) {
    Control* chosen = ControlById(w, id);
    if (chosen == nullptr || chosen->kind != ControlKind::Choice) return;
    for (Control& c : w.controls) {
        if (c.kind != ControlKind::Choice) continue;
        std::uint8_t* r = dos::FarPointer(c.record);
        const std::int16_t value = &c == chosen ? 1 : 0;
        if (control_record::kValue.Get(r) == value) continue;
        control_record::kValue.Set(r, value);
        DrawControlPart(p, w, c, kMessageUpdate);
    }
}

void DefaultEvent(Platform& p, std::uint8_t* event, std::uint16_t* error) {
    *error = kOk;
    if (event == nullptr) return;
    const std::uint16_t type = EventTypeOf(event);
    // Null events pass between every byte of a print job: they find no window.
    if (type != kPenDown && type != kKeyEvent && type != kControlActivated && type != kControlEvent &&
        type != kScrollTracking)
        return;
    FormWindow* w = FindWindow(p, p.events.eventWindow);
    if (w == nullptr || !w->enabled) return;
    switch (type) {
        case kPenDown: PenDown(p, *w, event, error); break;
        case kKeyEvent: Key(p, *w, event); break;
        case kControlActivated: Choose(p, *w, EventControl(event)); break;
        case kControlEvent:
        case kScrollTracking:
            if (Control* c = ControlById(*w, EventControl(event))) ModuleEvent(p, *w, *c, event, error);
            break;
        default: break;
    }
}

}  // namespace

void RegisterDefaultEvent(OpTable& t) { t.Add<op::DefaultEvent>(DefaultEvent); }

}  // namespace stylink
