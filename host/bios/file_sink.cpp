#include "host/bios/file_sink.h"

#include <fcntl.h>
#include <cerrno>

namespace bios {

// A file that cannot be opened is a printer that is not there; a FIFO without a
// reader is one that is not ready yet, asked again at the next status read. A
// device that is not there (a printer unplugged) must not come back as a file in
// /dev, where it would stand in the device's way.
Condition FileSink::Open() {
    if (out_) return Condition::ready;
    const int create = path_.starts_with("/dev/") ? 0 : O_CREAT;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | create | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return errno == ENXIO ? Condition::timeOut : Condition::failed;
    out_.emplace(fd);
    return Condition::ready;
}

Condition FileSink::Check() {
    const Condition open = Open();
    return open == Condition::ready ? out_->Check() : open;
}

Condition FileSink::Put(std::uint8_t byte) {
    const Condition open = Open();
    return open == Condition::ready ? out_->Put(byte) : open;
}

void FileSink::Pause() {
    if (out_) out_->Flush();
}

}  // namespace bios
