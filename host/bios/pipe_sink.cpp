/*
 * Feeds one job to one run of a command. Bytes collect in job_, and sent_ marks how far the
 * current run has got; Check and Put push more out when the unsent part fills, and Finish sends
 * the rest, closes the input and judges the result. After a loss the job is kept, but calls fail
 * until Pause marks the loss as told; the next call then starts a new run from the first byte.
 */
#include "host/bios/pipe_sink.h"

#include <wordexp.h>
#include <cstdio>
#include <string>

namespace bios {
namespace {

// How long a status read waits for a command that has the port full before the
// printer is reported busy: a BIOS call may wait a moment for its printer.
constexpr int kBusyPatienceMs = 100;

const char* WhyNotUnderstood(int result) {
    switch (result) {
        case WRDE_BADCHAR: return "unquoted | & ; < > ( ) { } or new line";
        case WRDE_CMDSUB: return "command substitution is not done";
        case WRDE_SYNTAX: return "a quote or bracket is not closed";
        case WRDE_NOSPACE: return "out of memory";
        default: return "no command";
    }
}

}  // namespace

PipeSink::PipeSink(std::string_view command) {
    const std::string text(command);
    wordexp_t parsed{};
    const int result = ::wordexp(text.c_str(), &parsed, WRDE_NOCMD);
    if (result == 0) {
        for (std::size_t i = 0; i < parsed.we_wordc; ++i) argv_.emplace_back(parsed.we_wordv[i]);
    }
    // Running out of memory can leave some words allocated, so that result is freed too.
    if (result == 0 || result == WRDE_NOSPACE) ::wordfree(&parsed);
    // A blank command also lands here: it parses with result 0 but yields no words, and is refused
    // as "no command".
    if (argv_.empty()) {
        refusal_ = std::string("Printer command not understood: ") + WhyNotUnderstood(result);
        if (refusal_.size() > kFaultWordsMax) refusal_.resize(kFaultWordsMax);
    }
}

bool PipeSink::Running() {
    switch (state_) {
        case State::running: return true;
        case State::lost: return false;
        case State::idle:
        case State::told: break;
    }
    // job_ is left alone while sent_ returns to 0, which is what makes a new run receive the whole
    // job again.
    run_.reset();
    sent_ = 0;
    words_.clear();
    if (!refusal_.empty()) {
        Lose(refusal_);
        return false;
    }
    auto started = CommandRun::Start(argv_);
    if (!started) {
        Lose(started.error().message);
        return false;
    }
    run_ = std::move(started.value());
    state_ = State::running;
    return true;
}

void PipeSink::Lose(std::string words) {
    std::fprintf(stderr, "stylink: printer: %s\n", words.c_str());
    words_ = std::move(words);
    run_.reset();
    state_ = State::lost;
}

void PipeSink::Push() {
    if (state_ != State::running) return;
    sent_ += run_->Write(std::span(job_).subspan(sent_));
    if (sent_ < job_.size() && !run_->Running()) Lose(run_->Failure(sent_, true));
}

Condition PipeSink::Check() {
    if (!Running()) return Condition::failed;
    if (job_.size() - sent_ < kCapacity) return Condition::ready;
    Push();
    // Push may have lost the job and dropped run_, so the state is tested before run_ is used.
    // With 4096 bytes unsent the command gets a short wait; if it then takes 1000, 3096 remain and
    // the port is ready.
    if (state_ == State::running && job_.size() - sent_ >= kCapacity) {
        run_->Wait(kBusyPatienceMs, true);
        Push();
    }
    if (state_ != State::running) return Condition::failed;
    return job_.size() - sent_ < kCapacity ? Condition::ready : Condition::timeOut;
}

Condition PipeSink::Put(std::uint8_t byte) {
    const Condition condition = Check();
    if (condition != Condition::ready) return condition;
    job_.push_back(byte);
    if (job_.size() - sent_ >= kCapacity) Push();
    return Condition::ready;
}

void PipeSink::Pause() {
    // A loss found before is in the fault box now up: the program has told the
    // user, and a Continue starts the job again. One found now waits for its box.
    if (state_ == State::lost)
        state_ = State::told;
    else
        Push();
}

JobEnd PipeSink::Finish(int waitMs) {
    if (state_ == State::idle) return JobEnd::printed;
    if (!Running()) return JobEnd::lost;
    Push();
    if (state_ != State::running) return JobEnd::lost;
    if (sent_ < job_.size()) {
        run_->Wait(waitMs, true);
        Push();
        // Even when this push sent the last byte the answer is printing: the input is closed by
        // the next call, so the caller must ask again.
        return state_ == State::running ? JobEnd::printing : JobEnd::lost;
    }
    // A command that reads to the end of its input would not finish while this stays open.
    run_->CloseInput();
    if (run_->Running()) {
        run_->Wait(waitMs, false);
        if (run_->Running()) return JobEnd::printing;
    }
    if (std::string failure = run_->Failure(sent_, false); !failure.empty()) {
        Lose(std::move(failure));
        return JobEnd::lost;
    }
    CutOff();
    return JobEnd::printed;
}

void PipeSink::CutOff() {
    run_.reset();
    job_.clear();
    sent_ = 0;
    words_.clear();
    state_ = State::idle;
}

}  // namespace bios
