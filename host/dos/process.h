// The process services the program uses: standard output and ending with a status.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace dos {

void WriteStdout(std::string_view text);

// Runs before the process ends through Exit, last registered first: the display
// closes its window, the printer flushes its sink.
void AtExit(std::function<void()> hook);

// Ends the process with the low byte of `status`, as DOS does.
[[noreturn]] void Exit(int status);

}  // namespace dos
