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

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "name: file" into the 80-byte text. A path too long for the buffer or for
// maxWidth pixels keeps its drive and as much of its end as fits, with "..." for
// the directories between: the file's name is what the user needs to see. Only a
// name that fits in no such way is cut at its end.
void BuildTitle(char* text, const char* name, const char* file, i16 maxWidth) {
    char head[kNameBufferSize];
    std::snprintf(head, sizeof head, "%s: ", name != nullptr ? name : "");
    const std::size_t headLength = std::strlen(head), fileLength = std::strlen(file);
    const auto fits = [&](std::size_t keep, std::size_t from) {
        const std::size_t cut = from > keep ? 3 : 0;
        if (headLength + keep + cut + (fileLength - from) >= kNameBufferSize) return false;
        char* at = text;
        for (std::size_t i = 0; i < headLength; ++i) *at++ = head[i];
        for (std::size_t i = 0; i < keep; ++i) *at++ = file[i];
        for (std::size_t i = 0; i < cut; ++i) *at++ = '.';
        for (std::size_t i = from; i <= fileLength; ++i) *at++ = file[i];
        return TextWidth(text, static_cast<i16>(at - text - 1)) <= maxWidth;
    };
    if (fits(fileLength, fileLength)) return;
    std::size_t keep = fileLength >= 2 && file[1] == ':' ? 2 : 0;
    if (keep < fileLength && IsSeparator(file[keep])) ++keep;
    for (std::size_t from = keep + 1; from < fileLength; ++from)
        if (IsSeparator(file[from]) && fits(keep, from)) return;
    std::snprintf(text, kNameBufferSize, "%s%s", head, file);
}

}  // namespace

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

    const i16 s = static_cast<i16>(height / 4);
    char text[kNameBufferSize];
    BuildTitle(text, name, file != nullptr && *file != '\0' ? file : "(no file)", static_cast<i16>(width - 2 * s));
    const i16 length = static_cast<i16>(std::strlen(text));
    const i16 textWidth = TextWidth(text, length);
    DrawTitleText(text, length, static_cast<i16>((width - textWidth) / 2), 2);

    // Three stripes each side, s from the edges, about two thirds of the room
    // between the margin and the text; none when the text leaves no room.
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
