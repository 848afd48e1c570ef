// Controls: finding them, their records, their values and drawing them.
#include "host/dos/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/controls/control_draw.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

// The handle of control `id` of `window`; 0 when there is none.
std::uint16_t GetControlHandle(Platform& p, std::uint16_t window, std::uint16_t id) {
    FormWindow* w = FindWindow(p, window);
    const Control* c = w != nullptr ? ControlById(*w, id) : nullptr;
    return c != nullptr ? c->record : 0;
}

// The record of the control with handle `handle` in `window`; null for a handle
// that is no control of that window.
std::uint8_t* GetControlRecord(Platform& p, std::uint16_t window, std::uint16_t handle) {
    if (handle == 0) return nullptr;
    const auto c = ControlOfRecord(p, dos::FarPointer(handle));
    return c && c.window->handle == window ? dos::FarPointer(handle) : nullptr;
}

// Sets the value only; DrawControl shows it.
void SetControlValue(Platform& p, std::uint8_t* record, std::int16_t value) {
    if (ControlOfRecord(p, record)) dos::Poke16(record, control_record::kValue, static_cast<std::uint16_t>(value));
}

void DrawControl(Platform& p, std::uint8_t* record, std::uint16_t message) {
    if (const auto c = ControlOfRecord(p, record)) DrawControlPart(p, *c.window, *c.part, message);
}

}  // namespace

void RegisterControlOps(OpTable& t) {
    t.Add<op::GetControlHandle>(GetControlHandle);
    t.Add<op::GetControlRecord>(GetControlRecord);
    t.Add<op::SetControlValue>(SetControlValue);
    t.Add<op::DrawControl>(DrawControl);
}

}  // namespace stylink
