// Where the buttons of a message box lie, for scripts that answer one with the pen
// (Esc takes only a Cancel or the only button). The buttons' places depend on their
// captions and the box font, not on the message.
#pragma once

#include <string>
#include <string_view>

namespace test {

enum class BoxFontOf { Program, Builtin };

// "tap X Y\n" on button `button` (1 or 2) of a box with these captions, drawn in
// the program's font 1001, or in the platform's built-in font as when the
// resources could not be opened.
std::string TapBoxButton(std::string_view first, std::string_view second, int button,
                         BoxFontOf font = BoxFontOf::Program);

}  // namespace test
