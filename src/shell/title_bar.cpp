// The title strip above the menu bar: the program's name and the picture's file
// name, centred between three stripes on each side. Drawn off screen and copied to
// the screen in one piece.
#include <cstdio>
#include <cstring>

#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/shell/shell.h"

void DrawTitleBar(const char* name, const char* file, u16* error) {
    void* previousFont = SetFont(shell.systemFont);
    const u16 previousPort = GetPort();
    i16 width, height;
    GetDisplaySize(&width, &height);
    height = static_cast<i16>(GetFontHeight() + 4);
    Rect r;
    SetRect(&r, 0, 0, width, height);
    const u16 port = NewPort(width, height, 0, error);
    if (*error != 0) {
        SetFont(previousFont);
        return;
    }
    SetPort(port);
    PaintRect(&r, 0);

    // The name, ": " and the file, cut to the 80-byte buffer.
    char text[kNameBufferSize];
    std::snprintf(text, sizeof text, "%s: %s", name ? name : "", file ? file : "(no file)");
    if (name == nullptr) std::snprintf(text, sizeof text, ": %s", file ? file : "(no file)");
    const i16 length = static_cast<i16>(std::strlen(text));
    const i16 textWidth = TextWidth(text, length);
    DrawTitleText(text, length, static_cast<i16>((width - textWidth) / 2), 2);

    // Three stripes each side, s from the edges, about two thirds of the room
    // between the margin and the text; none when the text leaves no room.
    const i16 s = static_cast<i16>(height / 4);
    const i16 d = static_cast<i16>(((width - 2 * s - textWidth) / 6) * 2);
    if (d > 0) {
        for (int k = 1; k <= 3; ++k) {
            const i16 y = static_cast<i16>(k * s);
            EraseLine(s, y, static_cast<i16>(s + d), y);
            EraseLine(static_cast<i16>(width - s - d), y, static_cast<i16>(width - s), y);
        }
    }
    SetRect(&r, 0, 0, width, height);
    CopyBits(port, GetScreenPort(), &r, 0, 0);
    DisposePort(port, 0, error);
    SetPort(previousPort);
    SetFont(previousFont);
}
