#include "src/editor/controls.h"

#include "host/dos/bytes.h"
#include "src/platform/controls.h"
#include "src/platform/drawing.h"

u8* GetControl(u16 window, u16 id) { return GetControlRecord(window, GetControlHandle(window, id)); }

void SetButtonState(u16 window, u16 id, i16 value) {
    u8* record = GetControl(window, id);
    SetControlValue(record, value);
    DrawControl(record, 1);
}

void TogglePatternMark(u16 window, u16 id) {
    const u8* record = GetControl(window, id);
    const Rect r{dos::PeekI16(record, 0), dos::PeekI16(record, 2), dos::PeekI16(record, 4), dos::PeekI16(record, 6)};
    const u16 word = dos::Peek16(record, 14);
    InvertFrame(1, &r, word > 2 ? word : 0);
}
