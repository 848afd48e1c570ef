/*
 * Starts the editor once the base machine is up; an error fails the test without stopping it.
 */
#include "tests/support/editor.h"

#include <gtest/gtest.h>

namespace test {

EditorMachine::EditorMachine(std::string_view script, int canvasWidth, int canvasHeight) : TestMachine(script) {
    EXPECT_EQ(StartEditor(canvasWidth, canvasHeight), 0);
}

}  // namespace test
