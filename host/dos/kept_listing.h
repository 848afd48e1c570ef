// A folder's listing kept from one find for the find after it. A program lists a
// folder in two finds as a rule, its subfolders (a find that asks for them gets
// every entry) and then its files of one kind: the second find reports from what
// the first one read, brought up to date, in place of reading the folder and
// every entry's details again. A watch on the folder (FolderWatch), begun before
// the listing is read, tells what changed since; whatever it cannot vouch for is
// read again, so that the second find reports each entry as a fresh one would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/dos/directory.h"
#include "host/dos/folder_watch.h"
#include "host/dos/paths.h"

namespace dos {

class KeptListing {
public:
    // Begins watching the folder `where` names, whose listing is about to be
    // read; `reserved` counts the names the file system keeps in it for files to
    // come, which a listing shows.
    KeptListing(const ResolvedPath& where, std::size_t reserved);

    // False where the folder cannot be watched: nothing is kept then.
    bool Watching() const { return watch_.Watching() && identity_.has_value(); }

    // The listing read, whose entries the first find details as it reports them.
    void Keep(std::shared_ptr<std::vector<DirEntry>> entries) { entries_ = std::move(entries); }

    // The kept entries brought up to date, where they are still what a listing of
    // `where` would give, read within a second: the details the watch names as
    // changed, and those it cannot vouch for (DirEntry::unseen), are left to be
    // read again as they are reported, and kinds that a look-up gave are looked up
    // again in `folder`. Nothing where the folder or its entries changed; the
    // listing is then read anew. A listing serves one find after its own.
    std::shared_ptr<std::vector<DirEntry>> Take(const ResolvedPath& where, std::size_t reserved,
                                                const OpenDirectory& folder);

private:
    DosPath dos_;
    std::filesystem::path host_;
    std::size_t reserved_;
    std::chrono::steady_clock::time_point read_;
    // The folder the path named before the watch began: a folder put in its place
    // since has a watch of its own.
    std::optional<std::pair<dev_t, ino_t>> identity_;
    FolderWatch watch_;
    std::shared_ptr<std::vector<DirEntry>> entries_;
};

}  // namespace dos
