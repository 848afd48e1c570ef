#include "host/bios/pipe_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sstream>
#include <vector>

extern char** environ;

namespace bios {
namespace {

// How long a command that has all its input may take to finish (a spooler taking
// the job), and how long one asked to end may take.
constexpr int kFinishMs = 5000, kEndMs = 500;

// True when the child ended within `ms`; it is reaped either way only if it ended.
bool Reaped(pid_t child, int ms) {
    const timespec tick{0, 10'000'000};
    for (int waited = 0;; waited += 10) {
        const pid_t done = ::waitpid(child, nullptr, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) return true;
        if (waited >= ms) return false;
        ::nanosleep(&tick, nullptr);
    }
}

// A command that stopped reading is ended at once: it has not got the job.
void Finish(pid_t child, bool delivered) {
    if (child <= 0 || (delivered && Reaped(child, kFinishMs))) return;
    ::kill(child, SIGTERM);
    if (Reaped(child, kEndMs)) return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace

PipeSink::~PipeSink() {
    const bool delivered = !out_ || out_->Close(HeldOutput::kClosePatienceMs);
    Finish(child_, delivered);
    for (pid_t child : finishing_) Finish(child, true);
}

void PipeSink::EndJob() {
    ReapFinished();
    if (!out_ || !put_) return;
    const bool delivered = out_->Close(HeldOutput::kClosePatienceMs);
    out_.reset();
    put_ = false;
    if (delivered)
        finishing_.push_back(child_);
    else
        Finish(child_, false);
    child_ = -1;
}

void PipeSink::ReapFinished() {
    std::erase_if(finishing_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

bool PipeSink::Start() {
    if (out_) return true;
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
    out_.emplace(ends[1]);
    failed_ = false;
    return true;
}

Condition PipeSink::Check() { return Start() ? out_->Check() : Condition::failed; }

Condition PipeSink::Put(std::uint8_t byte) {
    if (!Start()) return Condition::failed;
    const Condition c = out_->Put(byte);
    if (c == Condition::ready) put_ = true;
    return c;
}

void PipeSink::Pause() {
    if (out_) out_->Flush();
}

}  // namespace bios
