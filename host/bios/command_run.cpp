/*
 * Starts a command as a child process in its own group, feeds it through one pipe and drains its
 * standard error through another. Write, Wait, Running and the destructor can all reach
 * PassOnErrors, which keeps that second pipe from filling and collects the first error line.
 * Running reaps the child and stores its status, and Failure turns that status and the bytes left
 * unread into words, so Failure is meant to follow a Running that returned false.
 */
#include "host/bios/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

extern char** environ;

namespace bios {
namespace {

// How long a command asked to end may take before it is killed.
constexpr int kEndMs = 500;

// Repeats after a short write or an interrupted one. On any other failure the rest is dropped,
// since this text is only passed along.
void WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

}  // namespace

CommandRun::CommandRun(std::string name, pid_t child, int input, int inputReader, int errors)
    : name_(std::move(name)), child_(child), input_(input), inputReader_(inputReader), errors_(errors) {}

Result<std::unique_ptr<CommandRun>> CommandRun::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return Error{0, "Printer command not understood: no command"};
    const std::string name = std::filesystem::path(argv.front()).filename().string();
    int input[2], errors[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return Error{0, name + ": " + std::strerror(errno)};
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        // Kept before the closes, which may change errno.
        const int e = errno;
        ::close(input[0]);
        ::close(input[1]);
        return Error{0, name + ": " + std::strerror(e)};
    }
    // posix_spawnp wants a null-terminated array of pointers. These point into argv's own strings,
    // which outlive the call.
    std::vector<char*> words;
    for (const std::string& w : argv) words.push_back(const_cast<char*>(w.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on descriptors 0 and 2, while the original pipe ends close in the
    // command. It therefore holds no write end of its own input, which would keep the end of the
    // file from arriving.
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    // A group of its own, so that ending a job ends everything the command started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, words[0], &actions, &attributes, words.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);
    // posix_spawnp returns the error number itself.
    if (spawned != 0) {
        ::close(input[0]);
        ::close(input[1]);
        ::close(errors[0]);
        return Error{0, name + ": " + (spawned == ENOENT ? "command not found" : std::strerror(spawned))};
    }
    ::fcntl(input[1], F_SETFL, ::fcntl(input[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(errors[0], F_SETFL, ::fcntl(errors[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<CommandRun>(new CommandRun(name, child, input[1], input[0], errors[0]));
}

CommandRun::~CommandRun() {
    if (Running()) {
        ::kill(-child_, SIGTERM);
        const timespec tick{0, 2'000'000};
        // At most 250 sleeps of 2 ms, which makes kEndMs; Running also reaps the command as soon
        // as it ends.
        for (int waited = 0; waited < kEndMs && Running(); waited += 2) ::nanosleep(&tick, nullptr);
        if (Running()) {
            ::kill(-child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    for (int fd : {input_, inputReader_, errors_})
        if (fd >= 0) ::close(fd);
}

// May take fewer bytes than given, or none after CloseInput; the caller keeps the rest. As
// inputReader_ stays open, a command that has ended gives a full pipe here, not SIGPIPE.
std::size_t CommandRun::Write(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    while (input_ >= 0 && taken < bytes.size()) {
        const ssize_t n = ::write(input_, bytes.data() + taken, bytes.size() - taken);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the pipe is full for now
        }
    }
    PassOnErrors();
    return taken;
}

void CommandRun::CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

void CommandRun::Wait(int ms, bool forInput) {
    pollfd fds[2];
    nfds_t count = 0;
    // Asked for only with forInput: a pipe with room is writable at once and would cut short every
    // other wait.
    if (forInput && input_ >= 0) fds[count++] = {input_, POLLOUT, 0};
    // Its standard error closes when the command ends, which wakes the wait.
    if (errors_ >= 0) fds[count++] = {errors_, POLLIN, 0};
    ::poll(fds, count, ms);
    PassOnErrors();
}

bool CommandRun::Running() {
    // A reaped process id may be reused, so it must not be waited for again.
    if (status_) return false;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return true;
    status_ = status;
    PassOnErrors();
    return false;
}

void CommandRun::PassOnErrors() {
    char buffer[4096];
    while (errors_ >= 0) {
        const ssize_t n = ::read(errors_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;  // nothing more for now
        if (n == 0) {
            ::close(errors_);
            // Wait then leaves this pipe out; a closed one would wake poll at once.
            errors_ = -1;
            return;
        }
        WriteAll(2, buffer, static_cast<std::size_t>(n));
        for (ssize_t i = 0; i < n && !firstLineDone_; ++i) {
            if (buffer[i] == '\n' || firstErrorLine_.size() == kFaultWordsMax)
                firstLineDone_ = true;
            else
                firstErrorLine_ += buffer[i];
        }
    }
}

std::string CommandRun::Failure(std::size_t sent, bool more) {
    PassOnErrors();
    int unread = 0;
    ::ioctl(inputReader_, FIONREAD, &unread);
    // With 1000 bytes sent and 200 still in the pipe, 800 were taken. The min keeps the unsigned
    // subtraction from wrapping.
    const std::size_t taken = sent - std::min(sent, static_cast<std::size_t>(unread));
    const int status = status_.value_or(0);
    std::string words;
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        words = name_ + " ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    } else if (WEXITSTATUS(status) != 0) {
        words = name_ + " ended with status " + std::to_string(WEXITSTATUS(status));
    } else if (taken == 0 && (sent > 0 || more)) {
        words = name_ + " read none of the job";
    } else if (taken < sent || more) {
        words = name_ + " stopped reading after " + std::to_string(taken) + " bytes";
    } else {
        return "";
    }
    if (!firstErrorLine_.empty()) words += ": " + firstErrorLine_;
    if (words.size() > kFaultWordsMax) words.resize(kFaultWordsMax);
    return words;
}

}  // namespace bios
