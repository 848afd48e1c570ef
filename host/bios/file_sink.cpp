#include "host/bios/file_sink.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bios {

FileSink::~FileSink() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSink::Open() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

// A file that cannot be opened is a printer that is not there.
Condition FileSink::Check() { return Open() ? Condition::ready : Condition::failed; }

Condition FileSink::Put(std::uint8_t byte) {
    if (!Open()) return Condition::failed;
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return Condition::ready;
        if (n < 0 && errno == EINTR) continue;
        return Condition::failed;
    }
}

}  // namespace bios
