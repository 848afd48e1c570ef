#include "src/selection/copy_to_file.h"

#include "src/image/picture_file.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/selection/selection.h"

void WriteSelectionFile(const char* path, u16* error) {
    *error = 0;
    const Bitmap* b = SelectionBitmap();
    if (b == nullptr) return;
    // A file holds the stored rows as they lie; a Rotate leaves them as they
    // were and turns the orientation, so the file gets a copy laid out for the
    // screen, whose rows are the picture's rows as it is shown.
    Bitmap* shown = BitmapClone(b, error);
    if (*error != 0) return;
    OrientBitmap(&shown, static_cast<u8>(GetScreenOrientation()), error);
    if (*error == 0) WritePicture(path, shown, error);
    u16 freed = 0;
    BitmapFree(shown, &freed);
}
