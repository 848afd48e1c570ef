// The print job: the picture into a byte raster, the "Printing..." box, the driver.
#include "host/dos/memory.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/start.h"
#include "src/platform/windows.h"
#include "src/print/print.h"

void PrintPort(u16 port, u16* error) {
    *error = InitPrinting();
    if (*error != 0) return;
    const u8* record = GetWindowInfo(port);
    Rect bounds;
    GetPortRect(port, &bounds);
    const i16 w = bounds.width, h = bounds.height;
    // In orientations 1 and 3 the pixel rows of off-screen ports run along the
    // picture's height: the picture comes out turned a quarter turn on paper.
    const u16 orientation = GetScreenOrientation();
    const u16 pixelsPerRow = static_cast<u16>(orientation & 1 ? h : w);
    const u16 rows = static_cast<u16>(orientation & 1 ? w : h);

    const u16 offscreen = NewPort(w, h, 1, error);
    if (*error != 0) return;
    u8* raster = dos::FarPointer(PortPixelSegment(GetWindowInfo(offscreen)));
    const u16 bytesPerRow = pixelsPerRow % 16 == 0 ? pixelsPerRow / 8 : ((pixelsPerRow + 16) >> 4) * 2;
    const u32 size = static_cast<u32>(rows) * bytesPerRow;
    for (u32 i = 0; i < size; ++i) raster[i] = 0;

    Rect source;
    if (PortFlags(record) & kPortOverBitmap) {
        SetRect(&source, 0, 0, w, h);
        CopyBits(port, offscreen, &source, 0, 0);
    } else {
        CopyBits(GetScreenPort(), offscreen, &bounds, 0, 0);
    }
    // Port memory holds 16 pixels a word, leftmost in bit 15, low byte first;
    // printers want the leftmost pixel of each byte in bit 7, left to right.
    for (u32 i = 0; i + 1 < size; i += 2) {
        const u8 low = raster[i];
        raster[i] = raster[i + 1];
        raster[i + 1] = low;
    }

    OpenProgressForm();
    if (printer.driver != nullptr) {
        *error = printer.driver(raster, bytesPerRow, rows);
        if (*error == 0) *error = FinishJob();
    }
    CloseProgressForm();
    u16 disposed = 0;
    DisposePort(offscreen, 0, &disposed);
    if (*error == 0) *error = disposed;
}

u16 OpenProgressForm() {
    printer.savedPort = GetPort();
    printer.savedBits = 0;
    u16 error = InitPrinting();
    if (error == 0) {
        Rect box;
        GetWindowRect(printer.progressForm, &box);
        SetPort(GetScreenPort());
        printer.savedBits = SaveScreenBits(&box, &error);
        if (error == 0) {
            HideWindow(printer.progressForm);
            ShowWindow(printer.progressForm, 1, 1);
            return 0;
        }
        printer.savedBits = 0;
    }
    SetPort(printer.savedPort);
    return error;
}

u16 CloseProgressForm() {
    u16 error = 0;
    HideWindow(printer.progressForm);
    Rect box;
    GetWindowRect(printer.progressForm, &box);
    SetPort(GetScreenPort());
    if (printer.savedBits != 0) {
        RestoreScreenBits(printer.savedBits, box.x, box.y, &error);
        printer.savedBits = 0;
    }
    SetPort(printer.savedPort);
    return error;
}
