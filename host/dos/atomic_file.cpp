#include "host/dos/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dos/errors.h"
#include "host/dos/storage_flush.h"

namespace dos {

namespace {

constexpr std::string_view kTemporaryStart = ".velumark-", kTemporaryEnd = ".tmp";

std::mutex safekeepingMutex;
std::filesystem::path safekeeping;

std::filesystem::path Safekeeping() {
    std::lock_guard lock(safekeepingMutex);
    return safekeeping;
}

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
    return 0;
}

// The process that made a temporary of ours, from its name; 0 for another name.
int MakerOf(std::string_view name) {
    if (!name.starts_with(kTemporaryStart) || !name.ends_with(kTemporaryEnd)) return 0;
    name.remove_prefix(kTemporaryStart.size());
    int pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return ec == std::errc{} && *end == '-' && pid > 0 ? pid : 0;
}

// Temporaries a save left when its process was killed: each names its maker, and
// one whose maker has gone is no save in progress. A folder is looked through at
// its first save of the run only: what a killed save leaves is there from before
// (a save of this run that fails removes its own temporary), and a walk of a
// folder of thousands of files on every save would cost more than the save.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    static std::mutex sweptMutex;
    static std::set<std::pair<dev_t, ino_t>> swept;
    const char* where = folder.empty() ? "." : folder.c_str();
    struct stat st {};
    if (stat(where, &st) != 0) return;
    {
        std::lock_guard lock(sweptMutex);
        if (!swept.emplace(st.st_dev, st.st_ino).second) return;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(where, ec)) {
        const int pid = MakerOf(entry.path().filename().string());
        if (pid != 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ec);
    }
}

// A new name beside `target`, opened for writing. A replacement starts private and
// gets the old file's mode before any byte; a new file gets what the umask leaves
// of read and write for all.
int CreateTemporary(const std::filesystem::path& folder, bool replaces, std::string& name) {
    thread_local std::minstd_rand random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[16];
        std::snprintf(tail, sizeof tail, "-%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        name = (folder / (std::string(kTemporaryStart) + std::to_string(getpid()) + tail + std::string(kTemporaryEnd)))
                   .string();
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

std::vector<std::uint8_t> ReadAll(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

// Rewrites the file itself, where a new file cannot take its place: its folder
// takes no new name, or other names share the file, which a rename would leave
// with the old picture. The old bytes are kept first where a failure here cannot
// reach them (`folder`), and a failure part-way says where.
std::uint16_t WriteInPlace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           const std::filesystem::path& folder) {
    const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return LastError();
    const std::vector<std::uint8_t> old = ReadAll(fd);
    // Never a name a recovery copy has: it ends in ".before-save", not ".pcx"; and
    // never over the old bytes an earlier save that failed part-way kept.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = target.filename().string() + "-" + std::to_string(getpid());
    std::filesystem::path kept = folder / (stem + ".before-save");
    for (int n = 2; std::filesystem::exists(kept, ec) && n < 1000; ++n)
        kept = folder / (stem + "-" + std::to_string(n) + ".before-save");
    std::uint16_t error = WriteFileAtomically(kept, old);
    if (error == 0) {
        errno = 0;
        if (lseek(fd, 0, SEEK_SET) != 0) error = LastError();
        if (error == 0) error = WriteAll(fd, bytes);
        if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = LastError();
        if (error == 0 && fsync(fd) != 0) error = LastError();
        if (error == 0) error = FlushStorage();
        if (error == 0) {
            std::filesystem::remove(kept, ec);
        } else {
            std::fprintf(stderr, "velumark: the save of %s stopped part-way; its old bytes are in %s\n", target.c_str(),
                         kept.c_str());
        }
    }
    close(fd);
    return error;
}

}  // namespace

void SetSafekeepingFolder(std::filesystem::path folder) {
    std::lock_guard lock(safekeepingMutex);
    safekeeping = std::move(folder);
}

std::uint16_t WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    struct stat old {};
    const bool replaces = stat(target.c_str(), &old) == 0;
    // What an open for writing would refuse, a rename must not do: the folder's
    // permission to take names is not the file's to be written.
    if (replaces && access(target.c_str(), W_OK) != 0) return kErrAccessDenied;
    const std::filesystem::path folder = target.parent_path();
    RemoveStaleTemporaries(folder);
    // Without a place for the old bytes, a shared file is replaced as any other.
    const std::filesystem::path keep = replaces && S_ISREG(old.st_mode) ? Safekeeping() : std::filesystem::path{};
    if (!keep.empty() && old.st_nlink > 1) return WriteInPlace(target, bytes, keep);
    std::string temporary;
    const int fd = CreateTemporary(folder, replaces, temporary);
    if (fd < 0) {
        const int why = errno;
        // A folder that takes no new name (its mode, no free inode) may still let
        // the file be written.
        if (!keep.empty() && (why == EACCES || why == EPERM || why == ENOSPC)) return WriteInPlace(target, bytes, keep);
        errno = why;
        return LastError();
    }
    std::uint16_t error = 0;
    if (replaces) {
        // Keeping the owner is allowed only to some; the mode is what matters.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        if (fchmod(fd, old.st_mode & 07777) != 0) error = LastError();
    }
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = LastError();
    if (close(fd) != 0 && error == 0) error = LastError();
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return FlushStorage();
}

}  // namespace dos
