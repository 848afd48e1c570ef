/*
 * Ends the process by a status or by a signal, and both ways run the same hook list first. A
 * caught signal ends nothing by itself: its number waits in a variable until EndSignal is asked
 * for it.
 */
#include "host/dos/process.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dos {

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
volatile std::sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal) { endSignal = signal; }

// A hook leaves the list before it runs, so one that itself ends the process is not run twice.
// Hooks registered meanwhile run too, since the loop goes on until the list is empty.
void RunHooks() {
    auto& hooks = Hooks();
    while (!hooks.empty()) {
        auto hook = std::move(hooks.back());
        hooks.pop_back();
        hook();
    }
    std::fflush(nullptr);
}

}  // namespace

void WriteStdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void AtExit(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void Exit(int status) {
    RunHooks();
    std::exit(status & 0xFF);
}

void CatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

int EndSignal() { return endSignal; }

void EndBySignal(int signal) {
    RunHooks();
    std::signal(signal, SIG_DFL);
    // A signal blocked in the mask would only stay pending after raise.
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // Not reached: the default action of these signals ends the process.
    _exit(128 + signal);
}

}  // namespace dos
