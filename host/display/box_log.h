// Every answered message box leaves one line on standard error, so that a run can
// be followed (and a test can read) which question was asked and what was chosen.
#pragma once

#include <string_view>

namespace display {

// Writes: stylink: box "TEXT" [FIRST|SECOND] -> N   (one button: [FIRST]).
void LogBoxAnswer(std::string_view text, std::string_view first, std::string_view second, int button);

}  // namespace display
