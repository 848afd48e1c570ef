/*
 * Looks up a control's platform record by window and id, then sets and redraws the control or
 * inverts a frame at its edge.
 */
#include "src/editor/controls.h"

#include "src/platform/controls.h"
#include "src/platform/drawing.h"
#include "src/platform/records.h"

u8* GetControl(u16 window, u16 id) { return GetControlRecord(window, GetControlHandle(window, id)); }

void SetButtonState(u16 window, u16 id, i16 value) {
    u8* record = GetControl(window, id);
    SetControlValue(record, value);
    DrawControl(record, 1);
}

void TogglePatternMark(u16 window, u16 id) {
    const u8* record = GetControl(window, id);
    const Rect r = ControlRectOf(record);
    const u16 corner = ControlCorner(record);
    // Corner values of 2 or less are passed as 0.
    InvertFrame(1, &r, corner > 2 ? corner : 0);
}
