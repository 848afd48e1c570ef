// What the shell asks of the selection. Until the selection keeps a bitmap of
// its own there is never one, and Copy to File does nothing.
#include "src/shell/file_dialog.h"

Bitmap* SelectionBitmap() { return nullptr; }
