// Entry fields: finding them, their text and value, drawing, the active field and
// the selection.
#include <charconv>
#include <cstring>

#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/fields/field_draw.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

// The returned value stays 0 on either error, so only the error code tells a failure from a field
// that holds 0.
std::int16_t GetFieldValue(Platform& p, const std::uint8_t* record, std::uint16_t* error) {
    const auto f = FieldOfRecord(p, record);
    std::int16_t value = 0;
    if (!f)
        *error = kErrNoSuchControl;
    else
        *error = ParseFieldNumber(f.part->text, value) ? kOk : kErrNotANumber;
    return value;
}

void SetFieldValue(Platform& p, const std::uint8_t* record, std::uint16_t redraw, std::int16_t value,
                   std::uint16_t* error) {
    const auto f = FieldOfRecord(p, record);
    if (!f) {
        *error = kErrNoSuchControl;
        return;
    }
    // The longest value, -32768, takes six characters, so the conversion cannot run out of room.
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    SetText(*f.part, std::string_view(text, static_cast<std::size_t>(end - text)));
    if (redraw != 0) DrawFieldPart(p, *f.window, *f.part);
    *error = kOk;
}

// Returns the number of characters copied, without the NUL. Text that does not fit is cut without
// an error: seven characters into a buffer of size 5 give four characters, a NUL and the result 4.
std::uint16_t GetFieldText(Platform& p, const std::uint8_t* record, char* buffer, std::uint16_t size,
                           std::uint16_t* error) {
    const auto f = FieldOfRecord(p, record);
    if (!f || buffer == nullptr || size == 0) {
        *error = f ? kErrInvalidData : kErrNoSuchControl;
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(f.part->text.size(), size - 1u);
    std::memcpy(buffer, f.part->text.data(), n);
    buffer[n] = '\0';
    *error = kOk;
    return static_cast<std::uint16_t>(n);
}

// Length -1 takes the text up to its NUL. A text longer than the field holds is
// cut.
void SetFieldText(Platform& p, const std::uint8_t* record, const char* text, std::int16_t length,
                  std::uint16_t* error) {
    const auto f = FieldOfRecord(p, record);
    if (!f) {
        *error = kErrNoSuchControl;
        return;
    }
    std::string_view s;
    // A null text leaves the view empty and so clears the field. With a negative length the search
    // for the NUL stops after 80 bytes, enough for SetText to fill the field to its capacity.
    if (text != nullptr)
        s = length < 0 ? std::string_view(text, strnlen(text, kFieldCapacity + 1))
                       : std::string_view(text, static_cast<std::size_t>(length));
    SetText(*f.part, s);
    *error = kOk;
}

void DrawField(Platform& p, const std::uint8_t* record) {
    if (const auto f = FieldOfRecord(p, record)) DrawFieldPart(p, *f.window, *f.part);
}

// The field becomes the one with the caret; the field that had it is drawn
// without it when the window is shown.
void ActivateField(Platform& p, const std::uint8_t* record) {
    const auto f = FieldOfRecord(p, record);
    if (!f) return;
    FormWindow& w = *f.window;
    // The part lies in the window's own field array, so its distance from the start is its index.
    const std::size_t index = static_cast<std::size_t>(f.part - w.fields.data());
    const std::size_t previous = w.activeField;
    // Set before any drawing, because DrawFieldPart compares against activeField to decide whether
    // to show the caret or selection. In a window not yet shown, this is the only change.
    w.activeField = index;
    if (!w.shown) return;
    // The previous index can lie outside the array, in which case there is no old field to redraw.
    // Activating the field that is already active draws it just once.
    if (previous < w.fields.size() && previous != index) DrawFieldPart(p, w, w.fields[previous]);
    DrawFieldPart(p, w, *f.part);
}

// Characters start..end - 1; end -1 is the end of the text. Not drawn.
void SetFieldSelection(Platform& p, const std::uint8_t* record, std::int16_t start, std::int16_t end) {
    const auto f = FieldOfRecord(p, record);
    if (!f) return;
    const std::size_t size = f.part->text.size();
    // A negative start also means the end of the text, so -1 and -1 put the caret there with
    // nothing selected, while 0 and -1 select everything. The caret goes to the end position and
    // the anchor to the start; SetSelection clamps positions past the text.
    SetSelection(*f.part, start < 0 ? size : static_cast<std::size_t>(start),
                 end < 0 ? size : static_cast<std::size_t>(end));
}

}  // namespace

void RegisterFieldOps(OpTable& t) {
    t.Add<op::GetFieldHandle>(PartHandle<Field>);
    t.Add<op::GetFieldRecord>(PartRecord<Field>);
    t.Add<op::GetFieldValue>(GetFieldValue);
    t.Add<op::SetFieldValue>(SetFieldValue);
    t.Add<op::GetFieldText>(GetFieldText);
    t.Add<op::SetFieldText>(SetFieldText);
    t.Add<op::DrawField>(DrawField);
    t.Add<op::ActivateField>(ActivateField);
    t.Add<op::SetFieldSelection>(SetFieldSelection);
}

}  // namespace stylink
