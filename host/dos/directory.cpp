#include "host/dos/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "host/dos/errors.h"
#include "host/dos/short_name.h"

namespace dos {

namespace {

void SetStamp(DirEntry& e, std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    const int year = std::clamp(t.tm_year + 1900, 1980, 2107);
    e.time = static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    e.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

// The entry a listing shows for a host name and what stat says of it: nothing for
// a kind of entry DOS has no name for.
DirEntry EntryFromStat(std::string_view name, const struct stat& st) {
    DirEntry e;
    e.hostName = name;
    if (S_ISDIR(st.st_mode)) {
        e.attributes = kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
        e.attributes = kAttrArchive;
        e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
    } else {
        e.attributes = kAttrSystem | kAttrDevice;
    }
    if ((st.st_mode & S_IWUSR) == 0) e.attributes |= kAttrReadOnly;
    if (name.front() == '.') e.attributes |= kAttrHidden;
    SetStamp(e, st.st_mtime);
    return e;
}

// The kind of entry the directory itself names, as attributes; nothing where only
// a look-up can tell (a link, or a file system that gives no kinds).
std::optional<std::uint8_t> KindOf(unsigned char type) {
    switch (type) {
        case DT_DIR: return kAttrDirectory;
        case DT_REG: return kAttrArchive;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK: return kAttrSystem | kAttrDevice;
        default: return std::nullopt;
    }
}

}  // namespace

OpenDirectory::OpenDirectory(const std::filesystem::path& path)
    : fd_(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenDirectory::~OpenDirectory() {
    if (fd_ >= 0) close(fd_);
}

void OpenDirectory::Detail(DirEntry& e) const {
    if (e.detailed) return;
    e.detailed = true;
    struct stat st {};
    if (fd_ < 0 || fstatat(fd_, e.hostName.c_str(), &st, 0) != 0) return;
    const DirEntry found = EntryFromStat(e.hostName, st);
    e.attributes = found.attributes;
    e.size = found.size;
    e.time = found.time;
    e.date = found.date;
}

const std::string* GivenNames::Of(std::string_view hostName) const {
    const auto it = byHost_.find(hostName);
    return it == byHost_.end() ? nullptr : &it->second;
}

std::vector<std::string> GivenNames::HoldersOf(std::string_view dosName) const {
    std::vector<std::string> hosts;
    for (auto it = byDos_.lower_bound(std::pair{std::string(dosName), std::string()});
         it != byDos_.end() && it->first == dosName; ++it)
        hosts.push_back(it->second);
    return hosts;
}

void GivenNames::Give(const std::string& hostName, const std::string& dosName) {
    const auto [it, fresh] = byHost_.try_emplace(hostName, dosName);
    if (!fresh) {
        if (it->second == dosName) return;
        byDos_.erase(std::pair{it->second, hostName});
        it->second = dosName;
    }
    byDos_.emplace(dosName, hostName);
}

std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames, const GivenNames& given) {
    std::vector<std::size_t> order(hostNames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

    std::vector<std::string> names(hostNames.size());
    std::unordered_set<std::string> taken;
    for (std::size_t i : order) {
        const std::string* kept = given.Of(hostNames[i]);
        if (kept != nullptr && taken.insert(*kept).second) names[i] = *kept;
    }
    // Of 8.3 names that differ only in case, the one in upper case wins, then the
    // one in lower case, then the first in byte order: a look-up that finds either
    // of the first two on the host knows its name without listing the directory.
    std::vector<std::pair<int, std::size_t>> shortNames;
    for (std::size_t i : order) {
        const std::string& host = hostNames[i];
        if (names[i].empty() && IsShortName(host))
            shortNames.emplace_back(host == UpperName(host) ? 0 : host == LowerName(host) ? 1 : 2, i);
    }
    std::stable_sort(shortNames.begin(), shortNames.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, i] : shortNames) {
        std::string upper = UpperName(hostNames[i]);
        if (taken.insert(upper).second) names[i] = std::move(upper);
    }
    // Host names with the same first alias have the same ones after it: each goes
    // on from the number where the last one stopped, all below being taken.
    std::map<std::string, int, std::less<>> nextNumber;
    for (std::size_t i : order) {
        if (!names[i].empty()) continue;
        std::string first = AliasName(hostNames[i], 1);
        int& n = nextNumber.try_emplace(first, 1).first->second;
        for (;; ++n) {
            std::string alias = n == 1 ? first : AliasName(hostNames[i], n);
            if (taken.insert(alias).second) {
                names[i] = std::move(alias);
                ++n;
                break;
            }
        }
    }
    return names;
}

Result<std::vector<DirEntry>> ListDirectory(const std::filesystem::path& hostDirectory) {
    DIR* dir = opendir(hostDirectory.c_str());
    if (dir == nullptr) {
        const int why = errno;
        return Error{why == ENOENT ? kErrPathNotFound : ErrorFromErrno(why), "cannot list " + hostDirectory.string()};
    }
    std::vector<DirEntry> entries;
    while (const dirent* d = readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (const auto kind = KindOf(d->d_type)) {
            DirEntry e{.hostName = std::string(name), .attributes = *kind, .detailed = false};
            if (name.front() == '.') e.attributes |= kAttrHidden;
            entries.push_back(std::move(e));
            continue;
        }
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, 0) != 0) continue;
        entries.push_back(EntryFromStat(name, st));
    }
    closedir(dir);

    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.hostName < b.hostName; });
    return entries;
}

std::optional<DirEntry> StatEntry(const std::filesystem::path& hostDirectory, std::string_view hostName) {
    if (hostName.empty() || hostName == "." || hostName == ".." || hostName.find('/') != std::string_view::npos)
        return std::nullopt;
    struct stat st {};
    if (stat((hostDirectory / hostName).c_str(), &st) != 0) return std::nullopt;
    return EntryFromStat(hostName, st);
}

const DirEntry* FindEntry(std::span<const DirEntry> entries, std::string_view dosName) {
    for (const auto& e : entries)
        if (e.dosName == dosName) return &e;
    return nullptr;
}

}  // namespace dos
