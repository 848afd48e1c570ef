// The tool-button control of the canvas window: a frame, a one-character caption
// that fills the button, inverted while the button's value is 1, greyed on request.
#include "host/dos/bytes.h"
#include "host/dos/vectors.h"
#include "src/platform/drawing.h"
#include "src/platform/patterns.h"
#include "src/platform/rects.h"
#include "src/platform/text.h"

namespace {

constexpr u16 kDraw = 0, kUpdate = 1, kGreyOut = 2;
const u8 kGreyPattern[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

Rect ControlRect(const u8* record) {
    return {dos::PeekI16(record, 0), dos::PeekI16(record, 2), dos::PeekI16(record, 4), dos::PeekI16(record, 6)};
}

// The state byte remembers 1 + the value last drawn, so an unchanged value leaves
// the highlight as it is.
void UpdateHighlight(u8* record) {
    const u8 drawn = static_cast<u8>(dos::Peek16(record, 20) + 1);
    if (record[23] == drawn) return;
    Rect r;
    const Rect control = ControlRect(record);
    CopyRect(&control, &r);
    InsetRect(&r, -1);
    InvertRect(&r, dos::Peek16(record, 14));
    record[23] = drawn;
}

void Draw(u8* record) {
    const Rect r = ControlRect(record);
    DrawFrame(dos::Peek16(record, 12), &r, dos::Peek16(record, 14));
    const char* caption = static_cast<const char*>(dos::PeekFar(record, 25));
    if (caption != nullptr) DrawText(caption, static_cast<i16>(dos::Peek16(record, 29)), r.x, r.y);
    if (record[23] == 0) record[23] = 1;
}

void GreyOut(const u8* record) {
    u8 pattern[8];
    GetPattern(pattern);
    const u16 mode = GetPatternMode();
    SetPattern(kGreyPattern);
    SetPatternMode(2);
    const Rect r = ControlRect(record);
    FillRect(&r, dos::Peek16(record, 14));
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
