// The canvas editor brought up as start-up brings it up, inside a test machine
// that has the built program file open as its resource file.
#pragma once

#include <string_view>

#include "src/platform/types.h"
#include "tests/support/machine.h"

namespace test {

// Brings the editor up on a blank canvas in the machine that runs: the program
// file as resource file, its system font, the canvas window. The first error code
// of those steps, or 0.
u16 StartEditor(int canvasWidth = 640, int canvasHeight = 400);

class EditorMachine : public TestMachine {
public:
    // A blank canvas of the given size; `script` answers what the test will ask.
    explicit EditorMachine(std::string_view script = "", int canvasWidth = 640, int canvasHeight = 400);
};

}  // namespace test
