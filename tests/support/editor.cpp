/*
 * Brings up the canvas editor on a running test machine, in order: resources, font, blank canvas,
 * editor.
 */
#include "tests/support/editor.h"

#include <gtest/gtest.h>

#include "src/editor/create.h"
#include "src/editor/editor.h"
#include "src/image/bitmap.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/shell/shell.h"

namespace test {

EditorMachine::EditorMachine(std::string_view script, int canvasWidth, int canvasHeight) : TestMachine(script) {
    // The editor's state outlives a single machine, so whatever an earlier test in the same
    // process left is cleared first.
    editor = EditorState{};
    u16 error = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    EXPECT_EQ(error, 0);
    u16 unused;
    shell.systemFont = LoadResource(1001, &unused, &error);
    SetFont(shell.systemFont);
    Bitmap* canvas = BitmapCreate(static_cast<u16>(canvasWidth), static_cast<u16>(canvasHeight), 0, &error);
    EXPECT_EQ(error, 0);
    EditorCreate(canvas, &error);
    EXPECT_EQ(error, 0);
}

}  // namespace test
