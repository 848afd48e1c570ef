// The menu commands: the code a menu item carries, which a menu-command event
// brings to the program's dispatcher. The platform sends kExitCommand itself when
// the window is closed, so that a close asks what Exit asks. Each item of the
// menu texts (src/resources/menus) names its command by one of these codes;
// tests/menu/test_command_codes.cpp checks every item of the built menus against
// them.
#pragma once

#include <cstdint>

enum MenuCommand : std::uint16_t {
    kOpenCommand = 5,
    kSaveCommand = 6,
    kSaveAsCommand = 7,
    kResizeCommand = 8,
    kPrintCommand = 9,
    kExitCommand = 10,
    kUndoCommand = 12,
    // Cut to Rotate need a selection; Paste needs a Cut or Copy before it.
    kCutCommand = 15,
    kCopyCommand = 16,
    kPasteCommand = 17,
    kCopyToFileCommand = 18,
    kInvertCommand = 20,
    kRotateCommand = 21,
    kSetFontCommand = 22,
    // Reads a picture file and floats it like a paste; always enabled.
    kPasteFromCommand = 23,
    kHelpCommand = 30,
};
