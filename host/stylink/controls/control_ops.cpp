// Controls: finding them, their records, their values and drawing them.
#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/controls/control_draw.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

// Sets the value only; DrawControl shows it.
void SetControlValue(Platform& p, std::uint8_t* record, std::int16_t value) {
    if (ControlOfRecord(p, record)) control_record::kValue.Set(record, value);
}

void DrawControl(Platform& p, std::uint8_t* record, std::uint16_t message) {
    if (const auto c = ControlOfRecord(p, record)) DrawControlPart(p, *c.window, *c.part, message);
}

}  // namespace

void RegisterControlOps(OpTable& t) {
    t.Add<op::GetControlHandle>(PartHandle<Control>);
    t.Add<op::GetControlRecord>(PartRecord<Control>);
    t.Add<op::SetControlValue>(SetControlValue);
    t.Add<op::DrawControl>(DrawControl);
}

}  // namespace stylink
