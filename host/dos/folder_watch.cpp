#include "host/dos/folder_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dos {

namespace {

// File systems whose every change passes through this machine's kernel, so that
// a watch sees it, by the numbers statfs gives them. Network and user-space file
// systems change behind its back; an overlay tells of changes made through it only.
bool SeenWhole(const std::filesystem::path& folder) {
    constexpr unsigned long kExt = 0xEF53, kTmpfs = 0x01021994, kXfs = 0x58465342, kBtrfs = 0x9123683E,
                            kF2fs = 0xF2F52010, kFat = 0x4D44;
    struct statfs fs {};
    if (statfs(folder.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case kExt:  // ext2, ext3 and ext4
        case kTmpfs:
        case kXfs:
        case kBtrfs:
        case kF2fs:
        case kFat: return true;
        default: return false;
    }
}

constexpr std::uint32_t kEntries = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kSelf = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kDetails = IN_MODIFY | IN_ATTRIB;

#ifdef __EMSCRIPTEN__
// The page's file system gives no watches: every find there reads the folder.
int Queue() { return -1; }
int AddWatch(const std::filesystem::path&) { return -1; }
void RemoveWatch(int) {}
#else
// The process's queue, or -1 where the system gives none.
int Queue() {
    static const int queue = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return queue;
}
int AddWatch(const std::filesystem::path& folder) {
    return inotify_add_watch(Queue(), folder.c_str(), kEntries | kSelf | kDetails | IN_ONLYDIR);
}
void RemoveWatch(int watch) { inotify_rm_watch(Queue(), watch); }
#endif

}  // namespace

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
    if (Queue() < 0 || !SeenWhole(folder)) return;
    // What is still queued (an earlier watch's end) belongs to no one.
    alignas(inotify_event) char buffer[4096];
    while (read(Queue(), buffer, sizeof buffer) > 0 || errno == EINTR) {
    }
    watch_ = AddWatch(folder);
}

FolderWatch::~FolderWatch() {
    if (watch_ >= 0) RemoveWatch(watch_);
}

std::optional<std::vector<std::string>> FolderWatch::Changed() {
    if (watch_ < 0) return std::nullopt;
    std::vector<std::string> changed;
    bool whole = true;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(Queue(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) return std::nullopt;
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0) whole = false;
            if (event.wd != watch_) continue;
            // Anything else (the watch ended, the folder's entries changed, the
            // folder itself changed) leaves nothing to trust.
            if ((event.mask & ~(kDetails | IN_ISDIR)) != 0 || event.len == 0) whole = false;
            if (whole) changed.emplace_back(name, strnlen(name, event.len));
        }
    }
    // The queue is read to its end either way, so that what it held is not
    // taken for news of the next watch.
    if (!whole) return std::nullopt;
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

}  // namespace dos
