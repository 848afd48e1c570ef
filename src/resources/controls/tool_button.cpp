// The tool-button control of the canvas window: a frame, a one-character caption
// that fills the button, inverted while the button's value is 1, greyed on request.
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/text.h"

namespace {

constexpr u16 kDraw = 0, kUpdate = 1, kGreyOut = 2;
const u8 kGreyPattern[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// The state byte remembers 1 + the value last drawn, so an unchanged value leaves
// the highlight as it is.
void UpdateHighlight(u8* record) {
    const u8 drawn = static_cast<u8>(ControlValue(record) + 1);
    if (ControlState(record) == drawn) return;
    Rect r;
    const Rect control = ControlRectOf(record);
    CopyRect(&control, &r);
    InsetRect(&r, -1);
    InvertRect(&r, ControlCorner(record));
    SetControlState(record, drawn);
}

void Draw(u8* record) {
    const Rect r = ControlRectOf(record);
    DrawFrame(ControlFrameStyle(record), &r, ControlCorner(record));
    const char* caption = ControlCaption(record);
    if (caption != nullptr) DrawText(caption, static_cast<i16>(ControlCaptionLength(record)), r.x, r.y);
    if (ControlState(record) == 0) SetControlState(record, 1);
}

void GreyOut(const u8* record) {
    u8 pattern[8];
    GetPattern(pattern);
    const u16 mode = GetPatternMode();
    SetPattern(kGreyPattern);
    SetPatternMode(2);
    const Rect r = ControlRectOf(record);
    FillRect(&r, ControlCorner(record));
    SetPattern(pattern);
    SetPatternMode(mode);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) u8 ControlEntry(u16 message, u8* record, u8* /*event*/, u16* error) {
    AttachToPlatform();
    *error = 0;
    switch (message) {
        case kDraw:
            Draw(record);
            UpdateHighlight(record);
            return 1;
        case kUpdate: UpdateHighlight(record); return 1;
        case kGreyOut: GreyOut(record); return 1;
        default: return 0;
    }
}
