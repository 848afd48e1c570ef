#include "host/dos/folder_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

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

// The changes a watch trusts a listing through: what it is told besides (an entry
// added, removed or renamed, the folder moved or removed) ends the trust.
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
// A folder watched already gives no second watch, whose end would end the first.
int AddWatch(const std::filesystem::path& folder) {
    constexpr std::uint32_t kEntries = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    constexpr std::uint32_t kSelf = IN_DELETE_SELF | IN_MOVE_SELF;
    return inotify_add_watch(Queue(), folder.c_str(), kEntries | kSelf | kDetails | IN_ONLYDIR | IN_MASK_CREATE);
}
void RemoveWatch(int watch) { inotify_rm_watch(Queue(), watch); }
#endif

// What the queue told each watch there is, by its number, since its last call.
struct Told {
    bool lost = false;  // the folder's entries or the folder changed, or the count was lost
    std::vector<std::string> changed;
};
std::map<int, Told>& Watches() {
    static std::map<int, Told> watches;
    return watches;
}

// Hands what the queue holds to the watches it is for; what it holds for watches
// ended is dropped.
void ReadQueue() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(Queue(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A failure other than an empty queue leaves no count to trust.
            if (n == 0 || errno != EAGAIN)
                for (auto& [watch, told] : Watches()) told.lost = true;
            return;
        }
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0)
                for (auto& [watch, told] : Watches()) told.lost = true;
            const auto it = Watches().find(event.wd);
            if (it == Watches().end()) continue;
            // Anything but a change to an entry's contents or details (the watch
            // ended, the folder's entries changed, the folder itself changed)
            // leaves nothing to trust.
            if ((event.mask & ~(kDetails | IN_ISDIR)) != 0 || event.len == 0)
                it->second.lost = true;
            else
                it->second.changed.emplace_back(name, strnlen(name, event.len));
        }
    }
}

}  // namespace

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
    if (Queue() < 0 || !SeenWhole(folder)) return;
    // What is still queued for watches ended goes first, so that none of it
    // passes for news of a new watch given an old one's number.
    ReadQueue();
    watch_ = AddWatch(folder);
    if (watch_ >= 0) Watches()[watch_] = {};
}

FolderWatch::~FolderWatch() {
    if (watch_ < 0) return;
    RemoveWatch(watch_);
    Watches().erase(watch_);
}

std::optional<std::vector<std::string>> FolderWatch::Changed() {
    if (watch_ < 0) return std::nullopt;
    ReadQueue();
    Told told = std::exchange(Watches()[watch_], {});
    if (told.lost) return std::nullopt;
    std::sort(told.changed.begin(), told.changed.end());
    told.changed.erase(std::unique(told.changed.begin(), told.changed.end()), told.changed.end());
    return std::move(told.changed);
}

}  // namespace dos
