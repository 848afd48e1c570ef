/*
 * Writes standard output and ends the process, working through one list of hooks from the back.
 */
#include "host/dos/process.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dos {

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void WriteStdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void AtExit(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void Exit(int status) {
    auto& hooks = Hooks();
    while (!hooks.empty()) {
        // Off the list before it runs, so a hook that itself calls Exit goes on with the rest.
        auto hook = std::move(hooks.back());
        hooks.pop_back();
        hook();
    }
    std::fflush(nullptr);
    std::exit(status & 0xFF);
}

}  // namespace dos
