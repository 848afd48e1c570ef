#include "host/dos/kept_listing.h"

#include <sys/stat.h>

#include <algorithm>

namespace dos {

namespace {

// Long enough for the finds of one listing, short enough that what no watch sees
// (a file written through a mapping of it, or through a name given to it in
// another folder meanwhile) is not reported long after.
constexpr std::chrono::seconds kLife{1};

std::optional<std::pair<dev_t, ino_t>> IdentityOf(const std::filesystem::path& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

}  // namespace

KeptListing::KeptListing(const ResolvedPath& where, std::size_t reserved)
    : dos_(where.path),
      host_(where.host),
      reserved_(reserved),
      read_(std::chrono::steady_clock::now()),
      identity_(IdentityOf(where.host)),
      watch_(where.host) {}

std::shared_ptr<std::vector<DirEntry>> KeptListing::Take(const ResolvedPath& where, std::size_t reserved,
                                                         const OpenDirectory& folder) {
    auto entries = std::move(entries_);
    if (entries == nullptr || !Watching() || std::chrono::steady_clock::now() - read_ >= kLife) return nullptr;
    if (where.path.drive != dos_.drive || where.path.names != dos_.names || where.host != host_ ||
        reserved != reserved_ || IdentityOf(where.host) != identity_)
        return nullptr;
    const auto changed = watch_.Changed();
    if (!changed) return nullptr;
    for (DirEntry& e : *entries) {
        if (!e.detailed) continue;
        switch (e.unseen) {
            case DirEntry::Unseen::Nothing:
                // Only a listing's plain files were read from the folder itself;
                // what else it holds (a mounted folder in its place) stays as it is.
                if ((e.attributes & kAttrArchive) != 0 &&
                    std::binary_search(changed->begin(), changed->end(), e.hostName))
                    e.detailed = false;
                break;
            case DirEntry::Unseen::Details: e.detailed = false; break;
            case DirEntry::Unseen::Kind:
                if (!folder.LookUpAgain(e)) return nullptr;
                break;
        }
    }
    return entries;
}

}  // namespace dos
