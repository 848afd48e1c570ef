// Fonts, text, the caret and the pointer. A font is a far pointer to a Windows
// raster font (a font resource from LoadResource, or LoadFont's result); text is
// drawn in the current port with the top-left corner of its first character
// cell at (x, y). A length below 0 means up to the NUL.
#pragma once

#include "src/platform/binding.h"

// The font in the file `path` (a DOS path), loaded for the run; null with the
// error: the system's error number, or 9103 for a file that is no font.
inline void* LoadFont(const char* path, u16* error) { return Call<op::LoadFont>(path, error); }
// Makes `font` current and returns the font current before; null keeps the
// current one (and so returns it).
inline void* SetFont(const void* font) { return Call<op::SetFont>(font); }
// The height of a character cell; the caret's height for text in this font.
inline i16 GetTextHeight() { return Call<op::GetTextHeight>(); }
// The distance from one line of text to the next.
inline i16 GetFontHeight() { return Call<op::GetFontHeight>(); }
// The font's average character width.
inline i16 GetCharWidth() { return Call<op::GetCharWidth>(); }
inline i16 CharWidth(u8 character) { return Call<op::CharWidth>(character); }
// The sum of the CharWidths of the text's characters.
inline i16 TextWidth(const char* text, i16 length) { return Call<op::TextWidth>(text, length); }
// Opaque character cells: black characters on white.
inline void DrawText(const char* text, i16 length, i16 x, i16 y) { Call<op::DrawText>(text, length, x, y); }
// Opaque cells with the characters greyed, for what cannot be chosen.
inline void DrawTextDisabled(const char* text, i16 length, i16 x, i16 y) {
    Call<op::DrawTextDisabled>(text, length, x, y);
}
// Opaque cells inverted: white characters on black.
inline void DrawTitleText(const char* text, i16 length, i16 x, i16 y) { Call<op::DrawTitleText>(text, length, x, y); }
// Only the characters' black pixels; what lies between them stays.
inline void DrawChars(const char* text, i16 length, i16 x, i16 y) { Call<op::DrawChars>(text, length, x, y); }

// The text caret, in screen coordinates: the top of a bar one pixel wide.
inline void SetCaretPosition(i16 x, i16 y) { Call<op::SetCaretPosition>(x, y); }
inline void GetCaretPosition(i16* x, i16* y) { Call<op::GetCaretPosition>(x, y); }
inline void ShowCaret(u8 shown) { Call<op::ShowCaret>(shown); }
inline u8 IsCaretVisible() { return Call<op::IsCaretVisible>(); }
inline void SetCaretHeight(i16 height) { Call<op::SetCaretHeight>(height); }

// Shows `cursor` (a cursor resource) as the pointer, or the platform's own arrow
// for null, and returns the shape shown before (null for the arrow).
inline void* SetPointerShape(const void* cursor) { return Call<op::SetPointerShape>(cursor); }
