#include "host/bios/held_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace bios {

HeldOutput::HeldOutput(int fd) : fd_(fd) {
    // A reader that goes away (a command that ends, a FIFO closed) must show as a
    // printer fault, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    held_.reserve(kCapacity);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void HeldOutput::Flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < held_.size()) {
        const ssize_t n = ::write(fd_, held_.data() + done, held_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            failure_ = 0;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // EAGAIN: the descriptor is full for now. Anything else is a printer
            // fault; the bytes stay held for the next try.
            if (n < 0 && errno != EAGAIN) failure_ = errno;
            break;
        }
    }
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
}

Condition HeldOutput::Recheck() {
    Flush();
    if (failure_ != 0) return Condition::failed;
    return held_.size() >= kCapacity ? Condition::timeOut : Condition::ready;
}

JobEnd HeldOutput::Finish(int waitMs) {
    Flush();
    if (failure_ == 0 && !held_.empty()) {
        pollfd out{fd_, POLLOUT, 0};
        ::poll(&out, 1, waitMs);
        Flush();
    }
    if (failure_ != 0) return JobEnd::lost;
    return held_.empty() ? JobEnd::printed : JobEnd::printing;
}

bool HeldOutput::Close(int patienceMs) {
    if (fd_ < 0) return held_.empty();
    for (;;) {
        const std::size_t before = held_.size();
        Flush();
        if (held_.empty() || failure_ != 0) break;
        pollfd out{fd_, POLLOUT, 0};
        if (held_.size() == before && ::poll(&out, 1, patienceMs) <= 0) break;
    }
    ::close(fd_);
    fd_ = -1;
    const bool delivered = held_.empty() && failure_ == 0;
    held_.clear();
    return delivered;
}

}  // namespace bios
