#include "src/editor/tools/text.h"

#include "abi/keys.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/editor/fat_bits.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"

namespace {

i16 ViewRight() { return static_cast<i16>(editor.viewRect.x + editor.viewRect.width); }
i16 ViewBottom() { return static_cast<i16>(editor.viewRect.y + editor.viewRect.height); }

// The return keeps no record of where the line above ended, so a backspace stops
// at the margin: the characters of the lines above stay as they are.
void Backspace() {
    if (editor.textCount == 0 || editor.textPos.x <= editor.textMargin) return;
    editor.textCount -= 1;
    const u8 k = static_cast<u8>(editor.textBuffer[editor.textCount]);
    editor.textPos.x = static_cast<i16>(editor.textPos.x - CharWidth(k));
    const Rect cell{editor.textPos.x, editor.textPos.y, CharWidth(k), GetFontHeight()};
    RefreshRect(&cell, editor.window);
    editor.pending = 1;
}

// A new line only when all of it lies inside the view, as a character is typed
// only when all of it does.
void Return() {
    const i16 height = GetFontHeight();
    if (editor.textPos.y + 2 * height >= ViewBottom()) return;
    editor.textPos.y = static_cast<i16>(editor.textPos.y + height);
    editor.textPos.x = editor.textMargin;
    editor.pending = 1;
}

void Type(u8 key) {
    const i16 width = CharWidth(key);
    if (editor.textCount >= kTextBufferSize || editor.textPos.x + width >= ViewRight()) return;
    const char c = static_cast<char>(key);
    editor.textBuffer[editor.textCount] = c;
    editor.textCount += 1;
    DrawChars(&c, 1, editor.textPos.x, editor.textPos.y);
    editor.textPos.x = static_cast<i16>(editor.textPos.x + width);
    editor.pending = 1;
}

// Whether `key` is a character Windows-1252 can show. Control keys (Esc, Tab)
// and the five codes the code page leaves empty have no glyph: the font would
// draw its missing-glyph box into the picture.
bool HasGlyph(u8 key) {
    if (key < 0x20 || key == 0x7f) return false;
    return key != 0x81 && key != 0x8d && key != 0x8f && key != 0x90 && key != 0x9d;
}

}  // namespace

void TextTool(i16 x, i16 y) {
    ClearAnchor();
    editor.textMargin = editor.textPos.x = x;
    editor.textPos.y = y;
    editor.textPlaced = 1;
    editor.textCount = 0;
    void* previousFont = SetFont(editor.textFont);
    SetCaretHeight(GetTextHeight());
    SetFont(previousFont);
    PlaceCaret();
    ShowCaret(1);
    editor.pending = 0;
}

void TextKey(u8 character) {
    if (!editor.textPlaced) return;
    if (character != kKeyBackspace && character != kKeyEnter && !HasGlyph(character)) return;
    ClearAnchor();
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    Rect savedClip;
    GetClipRect(&savedClip);
    SetClipRect(&editor.viewRect);
    void* previousFont = SetFont(editor.textFont);
    SetCaretHeight(GetTextHeight());
    ShowCaret(0);
    switch (character) {
        case kKeyBackspace: Backspace(); break;
        case kKeyEnter: Return(); break;
        default: Type(character); break;
    }
    SetFont(previousFont);
    SetClipRect(&savedClip);
    if (editor.fatBits) RenderFatBits();
    PlaceCaret();
    ShowCaret(1);
    SetPort(previousPort);
}

void PlaceCaret() {
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    i16 x = editor.textPos.x, y = editor.textPos.y;
    LocalToScreen(&x, &y);
    SetCaretPosition(x, y);
    SetPort(previousPort);
    ShowPosition(editor.textPos.x, editor.textPos.y);
}

void SetTextFont(void* font) {
    if (IsCaretVisible()) {
        void* previousFont = SetFont(font);
        ShowCaret(0);
        SetCaretHeight(GetTextHeight());
        ShowCaret(1);
        SetFont(previousFont);
    }
    editor.textFont = font;
    // The characters typed so far were measured in the old font, and a backspace
    // measures in the new one: it would take back cells that are not theirs.
    editor.textCount = 0;
}
