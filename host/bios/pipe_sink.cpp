#include "host/bios/pipe_sink.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bios {

PipeSink::~PipeSink() {
    if (fd_ >= 0) ::close(fd_);
    // The command gets the end of its input and is waited for, so that what it
    // does with the job is finished when the program is.
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

bool PipeSink::Start() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    failed_ = true;
    std::vector<std::string> words;
    std::istringstream in(command_);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return false;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    // A command that goes away must show as a printer fault, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    const int spawned = ::posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawned != 0) {
        child_ = -1;
        ::close(ends[1]);
        return false;
    }
    fd_ = ends[1];
    failed_ = false;
    return true;
}

Condition PipeSink::Check() { return Start() ? Condition::ready : Condition::failed; }

Condition PipeSink::Put(std::uint8_t byte) {
    if (!Start()) return Condition::failed;
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return Condition::ready;
        if (n < 0 && errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        failed_ = true;
        return Condition::failed;
    }
}

}  // namespace bios
