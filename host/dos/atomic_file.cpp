#include "host/dos/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "host/dos/errors.h"

namespace dos {

namespace {

std::uint16_t LastError() {
    const std::uint16_t e = ErrorFromErrno(errno);
    return e != 0 ? e : kErrWriteFault;
}

std::uint16_t WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return LastError();
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return fsync(fd) == 0 ? 0 : LastError();
}

// A new name beside `target`, opened for writing. A replacement starts private and
// gets the old file's mode before any byte; a new file gets what the umask leaves
// of read and write for all.
int CreateTemporary(const std::filesystem::path& folder, bool replaces, std::string& name) {
    thread_local std::minstd_rand random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[16];
        std::snprintf(tail, sizeof tail, "-%06x.tmp", static_cast<unsigned>(random() & 0xFFFFFF));
        name = (folder / (".velumark-" + std::to_string(getpid()) + tail)).string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A rename is on the disk only once the folder that holds the name is.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::uint16_t WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    struct stat old {};
    const bool replaces = stat(target.c_str(), &old) == 0;
    const std::filesystem::path folder = target.parent_path();
    std::string temporary;
    const int fd = CreateTemporary(folder, replaces, temporary);
    if (fd < 0) return LastError();
    std::uint16_t error = 0;
    if (replaces) {
        // Keeping the owner is allowed only to some; the mode is what matters.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        if (fchmod(fd, old.st_mode & 07777) != 0) error = LastError();
    }
    if (error == 0) error = WriteAll(fd, bytes);
    if (close(fd) != 0 && error == 0) error = LastError();
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

}  // namespace dos
