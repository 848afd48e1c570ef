// An entry field of an open form: a line of text with a caret and a selection.
// The record in far memory (whose segment is the field's handle; field_record)
// holds only the field's rectangle and id; the text lives here, on the platform's side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "abi/record_fields.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

// The program's text buffers are 80 bytes with the NUL: a field never holds more.
inline constexpr std::size_t kFieldCapacity = 79;

struct Field {
    std::uint16_t record = 0;  // segment of the record; the field's handle
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t font = 0;
    std::size_t maxLength = kFieldCapacity;
    bool editable = true;  // false: the pen and Tab pass it by; only the program sets its text
    std::string text;
    std::size_t caret = 0;   // 0..text.size()
    std::size_t anchor = 0;  // the other end of the selection; == caret when none
    std::size_t scroll = 0;  // first character shown

    std::size_t SelectionStart() const { return caret < anchor ? caret : anchor; }
    std::size_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
};

// Editing. Each keeps caret, anchor and text consistent; text never grows past
// maxLength.
void SetText(Field& field, std::string_view text);                    // caret at the end, no selection
void SetSelection(Field& field, std::size_t start, std::size_t end);  // clamped to the text
void SelectAll(Field& field);
// Replaces the selection with `c`, or inserts it at the caret. False when full.
bool InsertCharacter(Field& field, char c);
void DeleteBackward(Field& field);             // the selection, or the character before the caret
void DeleteForward(Field& field);              // the selection, or the character after the caret
void MoveCaret(Field& field, std::size_t to);  // drops the selection

// Which keys a field takes: characters, Backspace, Del, Left, Right, Home, End.
// Returns false for any other key.
bool FieldKey(Field& field, std::uint16_t key, bool nonCharacter);

// The text as a number: optional blanks, an optional sign, decimal digits,
// optional blanks. Fails for anything else and for values outside i16.
bool ParseFieldNumber(std::string_view text, std::int16_t& value);

}  // namespace stylink
