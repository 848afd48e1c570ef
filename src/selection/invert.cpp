// Invert: black and white exchanged in the selection.
#include "src/editor/editor.h"
#include "src/platform/drawing.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "src/selection/view_drawing.h"

void InvertSelection() {
    if (!BeginPixelEdit()) return;
    u16 error = 0;
    // The bitmap itself is inverted, so the parts outside the view turn too.
    const u16 port = BitmapPort(selection.bitmap, &error);
    if (error != 0) return;
    const u16 previous = GetPort();
    SetPort(port);
    const Rect whole{0, 0, static_cast<i16>(BitmapWidth(selection.bitmap)),
                     static_cast<i16>(BitmapHeight(selection.bitmap))};
    InvertRect(&whole, 0);
    SetPort(previous);
    FreeBlock(GetWindowInfo(port), &error);
    ShowSelection();
    RefreshMagnified();
    editor.pending = 1;
}
