#include "host/bios/file_sink.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/dos/storage_flush.h"

namespace bios {
namespace {

// A device that is not there (a printer unplugged) must not come back as a file
// in /dev, where it would stand in the device's way: nothing is created in /dev or
// in a folder of its file system (its device folders). A file system of its own
// mounted under /dev, as the shared memory of /dev/shm, is an ordinary folder.
bool MayCreate(const std::string& path) {
    if (!path.starts_with("/dev/")) return true;
    struct stat devices, folder;
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return ::stat("/dev", &devices) == 0 && ::stat(parent.c_str(), &folder) == 0 && folder.st_dev != devices.st_dev;
}

// What a user needs to mend a permission that is missing: the group that may write.
std::string PermissionHint(const std::string& path) {
    struct stat file;
    if (::stat(path.c_str(), &file) != 0 || !(file.st_mode & S_IWGRP)) return "";
    const group* owner = ::getgrgid(file.st_gid);
    if (owner == nullptr) return "";
    return std::string(" (members of group ") + owner->gr_name + " may write to it)";
}

}  // namespace

Condition FileSink::Remember(Condition condition, int error) {
    if (condition != Condition::failed) {
        words_.clear();
        reported_ = 0;
        return condition;
    }
    // A device that is not there says all it has to in the port's own text.
    words_ = error == ENOENT ? "" : path_ + ": " + std::strerror(error);
    if (words_.size() > kFaultWordsMax) words_.erase(0, words_.size() - kFaultWordsMax);
    if (error != reported_) {
        const std::string hint = error == EACCES || error == EPERM ? PermissionHint(path_) : "";
        std::fprintf(stderr, "stylink: printer %s: %s%s\n", path_.c_str(), std::strerror(error), hint.c_str());
        reported_ = error;
    }
    return condition;
}

// A file that cannot be opened is a printer that is not there; a FIFO without a
// reader is one that is not ready yet, asked again at the next status read.
Condition FileSink::OpenFile() {
    const int create = MayCreate(path_) ? O_CREAT : 0;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | create | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return errno == ENXIO ? Condition::timeOut : Judge(Condition::failed, errno);
    out_.emplace(fd);
    return Condition::ready;
}

void FileSink::Pause() {
    if (out_) out_->Flush();
}

JobEnd FileSink::Finish(int waitMs) {
    if (!out_) return JobEnd::printed;
    const JobEnd end = out_->Finish(waitMs);
    // A file in a store written apart from it (a web page's storage) holds the
    // job once the store does.
    if (end == JobEnd::printed && dos::FlushStorage() != 0) {
        Judge(Condition::failed, EIO);
        return JobEnd::lost;
    }
    Judge(end == JobEnd::lost ? Condition::failed : Condition::ready, out_->failure());
    return end;
}

}  // namespace bios
