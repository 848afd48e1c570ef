// The descriptor behind a file, device or pipe port, written so that it never
// blocks the program: bytes are held in a small buffer and written when it fills,
// when the program pauses (bios::PausePorts) and when the port closes. While the
// descriptor takes nothing (a command that stops reading, a busy device, a FIFO
// without a reader yet) a full buffer makes the printer busy: it refuses the next
// byte, which the program offers again later, so every byte goes out once, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "host/bios/sink.h"

namespace bios {

class HeldOutput {
public:
    static constexpr std::size_t kCapacity = 4096;

    // Takes the descriptor over and stops it from blocking.
    explicit HeldOutput(int fd);
    ~HeldOutput() { Close(kClosePatienceMs); }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    // ready; timeOut while the buffer is full and the descriptor takes nothing;
    // failed once a write has failed, until one succeeds again. Every byte of a
    // job passes here twice, so the common case is decided inline.
    Condition Check() { return Fine() ? Condition::ready : Recheck(); }
    // The error number of the write that failed last, 0 while none has.
    int failure() const { return failure_; }
    // Holds the byte unless Check finds the printer not ready.
    Condition Put(std::uint8_t byte) {
        if (!Fine()) {
            const Condition condition = Recheck();
            if (condition != Condition::ready) return condition;
        }
        held_.push_back(byte);
        if (held_.size() >= kCapacity) Flush();
        return Condition::ready;
    }
    // Writes what the descriptor takes now.
    void Flush();
    // Writes what it holds at the end of a job: printed once all of it is out,
    // lost while writes fail, printing while the descriptor takes its time
    // (after waiting up to `waitMs` for it).
    JobEnd Finish(int waitMs);
    // Writes the rest, waiting while the descriptor keeps taking bytes (giving up
    // after `patienceMs` without progress), and closes it. True when every byte
    // went out.
    bool Close(int patienceMs);

    static constexpr int kClosePatienceMs = 500;

private:
    bool Fine() const { return failure_ == 0 && held_.size() < kCapacity; }
    // Check when the buffer is full or a write failed: tries to write again.
    Condition Recheck();
    int fd_;
    int failure_ = 0;
    std::vector<std::uint8_t> held_;
};

}  // namespace bios
