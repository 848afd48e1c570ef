/*
 * Shows the pen's canvas position and its offset from an anchor, which tools set or clear when a
 * stroke starts.
 */
#include <cstdio>
#include <cstring>

#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/image/bitmap.h"
#include "src/platform/ports.h"
#include "src/platform/text.h"

namespace {
constexpr i16 kReadoutX = 350;
constexpr i16 kReadoutY = 50;
}  // namespace

void ShowPosition(i16 x, i16 y) {
    void* previousFont = SetFont(editor.readoutFont);
    WindowToCanvas(&x, &y);
    // Positions outside the canvas show its nearest pixel: 100 columns give at most 99.
    const i16 lastX = static_cast<i16>(BitmapWidth(editor.canvas) - 1);
    const i16 lastY = static_cast<i16>(BitmapHeight(editor.canvas) - 1);
    x = x < 0 ? 0 : (x > lastX ? lastX : x);
    y = y < 0 ? 0 : (y > lastY ? lastY : y);
    const u16 previousPort = GetPort();
    SetPort(GetScreenPort());
    const int dx = editor.anchorSet ? x - editor.anchor.x : 0;
    const int dy = editor.anchorSet ? y - editor.anchor.y : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%4d,%4d:%4d,%4d", x, y, dx, dy);
    DrawText(text, static_cast<i16>(std::strlen(text)), kReadoutX, kReadoutY);
    SetPort(previousPort);
    SetFont(previousFont);
}

// The anchor is kept in canvas coordinates, the same ones ShowPosition subtracts it from, so a
// moved scroll origin does not falsify the offset.
void SetAnchor(i16 x, i16 y) {
    WindowToCanvas(&x, &y);
    editor.anchor = {x, y};
    editor.anchorSet = 1;
}

void ClearAnchor() {
    editor.anchor = {0, 0};
    editor.anchorSet = 0;
}
