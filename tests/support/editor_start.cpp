// Kept apart from editor.cpp, without gtest, so that the benchmarks bring the
// editor up the same way.
#include "src/editor/create.h"
#include "src/editor/editor.h"
#include "src/image/bitmap.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/shell/shell.h"
#include "tests/support/editor.h"

namespace test {

u16 StartEditor(int canvasWidth, int canvasHeight) {
    editor = EditorState{};
    u16 error = 0, unused = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    if (error != 0) return error;
    shell.systemFont = LoadResource(1001, &unused, &error);
    if (error != 0) return error;
    SetFont(shell.systemFont);
    Bitmap* canvas = BitmapCreate(static_cast<u16>(canvasWidth), static_cast<u16>(canvasHeight), 0, &error);
    if (error != 0) return error;
    EditorCreate(canvas, &error);
    return error;
}

}  // namespace test
