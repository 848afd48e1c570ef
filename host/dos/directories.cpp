/*
 * Answers drive and directory calls from the shared state behind Files(): the current drive's
 * number and, for each drive, the list of names that makes up its current directory. Calls that
 * take a path resolve it first and hand a resolution error's code straight back. Changing
 * directory replaces that list, while setting attributes changes the host file's mode.
 */
#include "host/dos/directories.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/dos/directory.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/dos/paths.h"

namespace dos {

std::uint8_t GetCurrentDrive() { return static_cast<std::uint8_t>(Files().currentDrive); }

std::uint8_t SetCurrentDrive(std::uint8_t drive) {
    FileSystem& fs = Files();
    if (drive < fs.drives.size() && fs.drives[drive]) fs.currentDrive = drive;
    // One past the highest existing index, gaps included: with only A and C, last is 3 and the
    // result 5; with G as well, 7.
    int last = 0;
    for (int d = 0; d < static_cast<int>(fs.drives.size()); ++d)
        if (fs.drives[d]) last = d + 1;
    return static_cast<std::uint8_t>(std::max(last, 5));
}

std::uint16_t GetCurrentDirectory(std::uint8_t drive, std::span<char> buffer) {
    FileSystem& fs = Files();
    const int d = drive == 0 ? fs.currentDrive : drive - 1;
    if (d >= static_cast<int>(fs.drives.size()) || !fs.drives[d]) return kErrInvalidDrive;
    std::string text;
    for (const auto& name : fs.drives[d]->current) text += (text.empty() ? "" : "\\") + name;
    // The extra byte is the NUL, so 64 bytes hold at most 63 characters; a longer path leaves the
    // buffer untouched.
    if (text.size() + 1 > buffer.size()) return kErrPathNotFound;
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    return 0;
}

std::uint16_t ChangeDirectory(const char* path) {
    auto r = ResolvePath(path);
    if (!r) return r.error().code;
    if (!r->exists || (r->attributes & kAttrDirectory) == 0) return kErrPathNotFound;
    Files().drives[r->path.drive]->current = r->path.names;
    return 0;
}

std::uint16_t GetFileAttributes(const char* path, std::uint16_t* attributes) {
    auto r = ResolvePath(path);
    if (!r) return r.error().code;
    if (!r->exists) return kErrFileNotFound;
    *attributes = r->attributes;
    return 0;
}

std::uint16_t SetFileAttributes(const char* path, std::uint16_t attributes) {
    auto r = ResolvePath(path);
    if (!r) return r.error().code;
    if (!r->exists) return kErrFileNotFound;
    if ((r->attributes & (kAttrDirectory | kAttrDevice)) != 0 || (attributes & (kAttrVolume | kAttrDirectory)) != 0)
        return kErrAccessDenied;
    struct stat st {};
    if (stat(r->host.c_str(), &st) != 0) return ErrorFromErrno(errno);
    // Clearing read-only gives the owner back the write permission; nobody else's.
    const mode_t mode =
        (attributes & kAttrReadOnly) != 0 ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : st.st_mode | S_IWUSR;
    // The mask drops the file type bits stat reports. Mode 0664 made read-only becomes 0444, and
    // clearing that gives 0644.
    if (chmod(r->host.c_str(), mode & 07777) != 0) return ErrorFromErrno(errno);
    return 0;
}

}  // namespace dos
