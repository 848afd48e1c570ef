/*
 * Reads a picture and turns it for the screen; the caller gets the bitmap only when both steps
 * succeed.
 */
#include "src/image/picture_file.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/shell/shell.h"

Bitmap* ReadPicture(const char* name, u8* converted, u16* error) {
    Bitmap* picture = ReadPictureFile(name, converted, error);
    if (*error == 0) OrientBitmap(&picture, static_cast<u8>(GetScreenOrientation()), error);
    if (*error == 0) return picture;
    // A separate error word keeps the caller's error from being overwritten.
    u16 freed = 0;
    if (picture != nullptr) BitmapFree(picture, &freed);
    return nullptr;
}
