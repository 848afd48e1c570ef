#include "host/recovery/copy_writer.h"

#include <pthread.h>

#include <csignal>
#include <utility>

#include "host/dos/atomic_file.h"
#include "host/recovery/folder.h"

namespace recovery {

namespace {

// The signals that ask the program to end go to the main thread, whose wait for
// input they cut short: the writer's thread is made with them blocked.
class EndSignalsBlocked {
public:
    EndSignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~EndSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_{};
};

}  // namespace

CopyWriter::CopyWriter(std::filesystem::path folder) : folder_(std::move(folder)) {
#ifndef __EMSCRIPTEN__
    EndSignalsBlocked blocked;
    thread_ = std::thread([this] { Run(); });
#endif
}

// A web page's program has one thread: what is handed over is done at once, by
// the same loop the thread runs, told to end once nothing is left.
void CopyWriter::DoneHereWithoutThread() {
#ifdef __EMSCRIPTEN__
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Run();
    std::lock_guard lock(mutex_);
    stop_ = false;
#endif
}

CopyWriter::~CopyWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void CopyWriter::Submit(CopyRecord record, std::vector<std::uint8_t> pcx) {
    {
        std::lock_guard lock(mutex_);
        waiting_.emplace(std::move(record), std::move(pcx));
        dropWaiting_ = false;
    }
    wake_.notify_one();
    DoneHereWithoutThread();
}

void CopyWriter::Drop() {
    {
        std::lock_guard lock(mutex_);
        waiting_.reset();
        dropWaiting_ = true;
    }
    wake_.notify_one();
    DoneHereWithoutThread();
}

void CopyWriter::Adopt(std::filesystem::path copy, std::filesystem::path side) {
    std::lock_guard lock(mutex_);
    adopted_.push_back(std::move(copy));
    adopted_.push_back(std::move(side));
}

void CopyWriter::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_ && !waiting_ && !dropWaiting_; });
}

std::optional<CopyWriter::Fault> CopyWriter::TakeFault() {
    std::lock_guard lock(mutex_);
    return std::exchange(fault_, std::nullopt);
}

CopyWriter::Written CopyWriter::LastWritten() {
    std::lock_guard lock(mutex_);
    return lastWritten_;
}

void CopyWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_ || dropWaiting_; });
        if (!waiting_ && !dropWaiting_) return;
        busy_ = true;
        auto job = std::exchange(waiting_, std::nullopt);
        const bool drop = std::exchange(dropWaiting_, false);
        lock.unlock();
        if (job) Write(job->first, job->second);
        if (drop) {
            RemoveOwn();
            RemoveAdopted();
        }
        lock.lock();
        busy_ = false;
        done_.notify_all();
    }
}

void CopyWriter::Write(const CopyRecord& record, const std::vector<std::uint8_t>& pcx) {
    const std::string stem = CopyStem(record);
    std::uint16_t error = MakeRecoveryFolder(folder_);
    const std::string side = FormatRecord(record);
    // The side file first: a copy is never without one, and a kill between the two
    // leaves the last whole copy with a time a little ahead of it.
    if (error == 0)
        error = dos::WriteFileAtomically(folder_ / (stem + ".info"),
                                         std::span(reinterpret_cast<const std::uint8_t*>(side.data()), side.size()));
    if (error == 0) error = dos::WriteFileAtomically(folder_ / (stem + ".pcx"), pcx);
    if (error != 0) {
        // The previous copy stays; the first failure is the one to tell.
        std::lock_guard lock(mutex_);
        if (!fault_) fault_ = Fault{error, record.time};
        lastWritten_ = {error, {}};
        return;
    }
    if (ownStem_ != stem) RemoveOwn();
    ownStem_ = stem;
    RemoveAdopted();
    std::lock_guard lock(mutex_);
    lastWritten_ = {0, folder_ / (stem + ".pcx")};
}

void CopyWriter::RemoveAdopted() {
    std::vector<std::filesystem::path> adopted;
    {
        std::lock_guard lock(mutex_);
        adopted.swap(adopted_);
    }
    std::error_code ec;
    for (const auto& path : adopted) std::filesystem::remove(path, ec);
}

void CopyWriter::RemoveOwn() {
    if (ownStem_.empty()) return;
    std::error_code ec;
    // The copy first: a side file alone is no copy, a copy alone is a lost one.
    std::filesystem::remove(folder_ / (ownStem_ + ".pcx"), ec);
    std::filesystem::remove(folder_ / (ownStem_ + ".info"), ec);
    ownStem_.clear();
}

}  // namespace recovery
