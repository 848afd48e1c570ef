// A watch on one host folder (inotify): what changed in it since the watch began,
// as the kernel tells it. It sees the changes made through the folder's names on
// this machine: entries added, removed or renamed, and the contents, size, times
// and mode of its entries. It does not see what changes inside a subfolder, a
// file changed through another of its names, a link's target, nor a change made
// by another machine on a network file system; whoever trusts it keeps to the
// rest.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dos {

// Watches share one queue for the process, opened at the first and kept open: a
// queue's close waits for the kernel to retire it, milliseconds. A folder has one
// watch at a time (a second watches nothing). Not for use from more than one
// thread.
class FolderWatch {
public:
    // Watches `folder`; watches nothing where the system gives no watch (the
    // folder is gone, the user's watches are used up, a network file system).
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return watch_ >= 0; }

    // The host names of the entries whose contents or details changed since the
    // watch began or since the last call, each once; nothing when the folder's
    // entries themselves may have changed (added, removed, renamed), the folder
    // was moved or removed, the kernel lost count, or no watch was kept. A
    // change finished before the call is always told.
    std::optional<std::vector<std::string>> Changed();

private:
    int watch_ = -1;
};

}  // namespace dos
