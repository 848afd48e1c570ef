// The process services the program uses: standard output, ending with a status,
// and the signals that ask it to end.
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

// SIGTERM, SIGHUP and SIGINT ask the program to end rather than end it at once:
// the handler only notes the signal, and the main loop, which looks at each pass,
// keeps the picture's recovery copy and then ends as by the signal. Crashes
// (SIGSEGV, SIGABRT, SIGBUS) are left alone: nothing is safe to write from there.
void CatchEndSignals();
// The signal that asked the program to end, or 0.
int EndSignal();
// Runs the AtExit hooks, puts back the signal's default action and raises it
// again, so that whoever started the program sees it end by that signal (a shell
// shows 143 for SIGTERM).
[[noreturn]] void EndBySignal(int signal);

}  // namespace dos
