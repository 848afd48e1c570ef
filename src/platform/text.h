// Fonts, text, the caret and the pointer. A font is a far pointer to a Windows
// raster font (a font resource from LoadResource, or LoadFont's result); text is
// drawn in the current port with the top-left corner of its first character
// cell at (x, y). A length below 0 means up to the NUL.
#pragma once

#include "src/platform/binding.h"

// The font in the file `path` (a DOS path), loaded for the run; null with the
// error: the system's error number, or 9103 for a file that is no font.
inline void* LoadFont(const char* path, u16* error) { return CallPointer<void*>(0x91, path, error); }
// Makes `font` current and returns the font current before; null keeps the
// current one (and so returns it).
inline void* SetFont(const void* font) { return CallPointer<void*>(0x92, font); }
// The height of a character cell; the caret's height for text in this font.
inline i16 GetTextHeight() { return static_cast<i16>(Call(0x95)); }
// The distance from one line of text to the next.
inline i16 GetFontHeight() { return static_cast<i16>(Call(0x96)); }
// The font's average character width.
inline i16 GetCharWidth() { return static_cast<i16>(Call(0x97)); }
inline i16 CharWidth(u8 character) { return static_cast<i16>(Call(0x98, character)); }
// The sum of the CharWidths of the text's characters.
inline i16 TextWidth(const char* text, i16 length) { return static_cast<i16>(Call(0x99, text, length)); }
// Opaque character cells: black characters on white.
inline void DrawText(const char* text, i16 length, i16 x, i16 y) { Call(0x9a, text, length, x, y); }
// Opaque cells with the characters greyed, for what cannot be chosen.
inline void DrawTextDisabled(const char* text, i16 length, i16 x, i16 y) { Call(0x9b, text, length, x, y); }
// Opaque cells inverted: white characters on black.
inline void DrawTitleText(const char* text, i16 length, i16 x, i16 y) { Call(0x9d, text, length, x, y); }
// Only the characters' black pixels; what lies between them stays.
inline void DrawChars(const char* text, i16 length, i16 x, i16 y) { Call(0x9e, text, length, x, y); }

// The text caret, in screen coordinates: the top of a bar one pixel wide.
inline void SetCaretPosition(i16 x, i16 y) { Call(0x0d, x, y); }
inline void GetCaretPosition(i16* x, i16* y) { Call(0x0e, x, y); }
inline void ShowCaret(u8 shown) { Call(0x0f, shown); }
inline u8 IsCaretVisible() { return static_cast<u8>(Call(0x10)); }
inline void SetCaretHeight(i16 height) { Call(0x11, height); }

// Shows `cursor` (a cursor resource) as the pointer, or the platform's own arrow
// for null, and returns the shape shown before (null for the arrow).
inline void* SetPointerShape(const void* cursor) { return CallPointer<void*>(0xa2, cursor); }
