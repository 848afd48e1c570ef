// Entry fields of open forms: a line of text with a caret; the active field of
// the active window takes the keys.
#pragma once

#include "src/platform/binding.h"

inline u16 GetFieldHandle(u16 window, u16 id) { return Call<op::GetFieldHandle>(window, id); }
inline u8* GetFieldRecord(u16 window, u16 handle) { return Call<op::GetFieldRecord>(window, handle); }
// The text as a number; kErrNotANumber in the error code when it is none.
inline i16 GetFieldValue(u8* field, u16* error) { return Call<op::GetFieldValue>(field, error); }
// Sets the text to the decimal value; with `redraw` the field is drawn again.
inline void SetFieldValue(u8* field, u16 redraw, i16 value, u16* error) {
    Call<op::SetFieldValue>(field, redraw, value, error);
}
// Copies the text, NUL-terminated and cut to size - 1 characters, into buffer;
// returns the length copied.
inline u16 GetFieldText(u8* field, char* buffer, u16 size, u16* error) {
    return Call<op::GetFieldText>(field, buffer, size, error);
}
// Sets the text; length -1 takes it up to the NUL. Not drawn (DrawField).
inline void SetFieldText(u8* field, const char* text, i16 length, u16* error) {
    Call<op::SetFieldText>(field, text, length, error);
}
inline void DrawField(u8* field) { Call<op::DrawField>(field); }
// Makes the field the one with the caret in its window.
inline void ActivateField(u8* field) { Call<op::ActivateField>(field); }
// Selects characters start..end - 1; end -1 is the end of the text.
inline void SetFieldSelection(u8* field, i16 start, i16 end) { Call<op::SetFieldSelection>(field, start, end); }
