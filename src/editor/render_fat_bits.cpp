// Rebuilding the magnified picture. The cells are written straight into the fat
// bits buffer's memory, one byte per source pixel and cell row, instead of being
// drawn pixel by pixel: each refresh is two small copies, the expansion and one
// copy of the whole picture to the window.
#include <cstring>

#include "host/dos/memory.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/platform/ports.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"

namespace {

// The bytes of a memory row follow its pixels in the order 1, 0, 3, 2, ...: the
// words are stored low byte first, the leftmost pixel in the top bit.
int MemoryByte(int k) { return k ^ 1; }

// Each bit window pixel becomes the 8 x 8 cell at eight times its position: a
// white first row, then seven rows of a white pixel and seven of its colour. A
// cell row is one byte of the buffer, so a source pixel is eight bytes.
void ExpandCells() {
    const u8* source = dos::FarPointer(editor.bitSegment);
    u8* buffer = dos::FarPointer(editor.bufferSegment);
    const int pitch = editor.bufferPitch;
    for (int row = 0; row < editor.fatRows; ++row) {
        const u8* from = source + row * editor.bitPitch;
        u8* cells = buffer + row * kFatScale * pitch;
        std::memset(cells, 0, static_cast<std::size_t>(pitch));
        for (int col = 0; col < editor.fatCols; ++col) {
            const bool black = (from[MemoryByte(col >> 3)] >> (7 - (col & 7))) & 1;
            const u8 cellRow = black ? 0x7f : 0x00;
            u8* at = cells + MemoryByte(col);
            for (int line = 1; line < kFatScale; ++line) at[line * pitch] = cellRow;
        }
    }
}

}  // namespace

void RenderFatBits() {
    const u16 previousPort = GetPort();
    SetPort(editor.window);
    Rect savedClip;
    GetClipRect(&savedClip);
    Rect screen{0, 0, 0, 0};
    GetDisplaySize(&screen.width, &screen.height);
    SetClipRect(&screen);
    CopyBits(editor.window, editor.bitWindow, &editor.fatWorkRect, 0, 0);
    ExpandCells();
    // Where the picture covers the work area the window gets back exactly the
    // pixels that were there, frame included.
    Rect framed = editor.fatWorkRect;
    InsetRect(&framed, -1);
    CopyBits(editor.window, editor.fatBuffer, &framed, static_cast<i16>(framed.x - editor.fatDisplayRect.x),
             static_cast<i16>(framed.y - editor.fatDisplayRect.y));
    const Rect whole{0, 0, editor.fatDisplayRect.width, editor.fatDisplayRect.height};
    CopyBits(editor.fatBuffer, editor.window, &whole, editor.fatDisplayRect.x, editor.fatDisplayRect.y);
    SetClipRect(&savedClip);
    SetPort(previousPort);
}
