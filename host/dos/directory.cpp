#include "host/dos/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <numeric>
#include <set>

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

}  // namespace

std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames, const GivenNames& given) {
    std::vector<std::size_t> order(hostNames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

    std::vector<std::string> names(hostNames.size());
    std::set<std::string> taken;
    for (std::size_t i : order) {
        const auto kept = given.find(hostNames[i]);
        if (kept != given.end() && taken.insert(kept->second).second) names[i] = kept->second;
    }
    for (std::size_t i : order) {
        if (!names[i].empty()) continue;
        if (!IsShortName(hostNames[i])) continue;
        std::string upper = UpperName(hostNames[i]);
        if (taken.insert(upper).second) names[i] = std::move(upper);
    }
    for (std::size_t i : order) {
        if (!names[i].empty()) continue;
        for (int n = 1;; ++n) {
            std::string alias = AliasName(hostNames[i], n);
            if (taken.insert(alias).second) {
                names[i] = std::move(alias);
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
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, 0) != 0) continue;
        DirEntry e;
        e.hostName = name;
        if (S_ISDIR(st.st_mode)) {
            e.attributes = kAttrDirectory;
        } else if (S_ISREG(st.st_mode)) {
            e.attributes = kAttrArchive;
            e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
        } else {
            continue;
        }
        if ((st.st_mode & S_IWUSR) == 0) e.attributes |= kAttrReadOnly;
        if (name.front() == '.') e.attributes |= kAttrHidden;
        SetStamp(e, st.st_mtime);
        entries.push_back(std::move(e));
    }
    closedir(dir);

    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.hostName < b.hostName; });
    std::vector<std::string> hostNames;
    hostNames.reserve(entries.size());
    for (const auto& e : entries) hostNames.push_back(e.hostName);
    const auto dosNames = AssignDosNames(hostNames);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].dosName = dosNames[i];
    return entries;
}

const DirEntry* FindEntry(std::span<const DirEntry> entries, std::string_view dosName) {
    for (const auto& e : entries)
        if (e.dosName == dosName) return &e;
    return nullptr;
}

}  // namespace dos
