#include "host/dos/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "host/dos/errors.h"
#include "host/dos/short_name.h"

namespace dos {

namespace {

// The civil date and time of `seconds` counted from 1970 (days to a date in eras
// of 400 years from March), in the fields a stamp reads.
std::tm Civil(std::time_t seconds) {
    const std::time_t inDay = ((seconds % 86400) + 86400) % 86400;
    const std::time_t days = (seconds - inDay) / 86400 + 719468;
    const std::time_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::time_t dayOfEra = days - era * 146097;
    const std::time_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::time_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::time_t fromMarch = (5 * dayOfYear + 2) / 153;
    const int month = static_cast<int>(fromMarch < 10 ? fromMarch + 3 : fromMarch - 9);
    std::tm t{};
    t.tm_year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0) - 1900);
    t.tm_mon = month - 1;
    t.tm_mday = static_cast<int>(dayOfYear - (153 * fromMarch + 2) / 5 + 1);
    t.tm_hour = static_cast<int>(inDay / 3600);
    t.tm_min = static_cast<int>(inDay / 60 % 60);
    t.tm_sec = static_cast<int>(inDay % 60);
    return t;
}

bool SameClock(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The local time of `when`, as localtime_r gives it, in the fields a stamp reads.
// The stamps of a listing fall within few hours as a rule, and the system's
// conversion costs more than the rest of an entry: it is asked at both ends of an
// hour, and where they agree with the offset from UTC (no clock change within,
// as no place changes its clocks twice within an hour, and no leap second
// counted) the hour's stamps are worked out from the offset.
std::tm LocalTime(std::time_t when) {
    struct Hour {
        std::time_t start = 1;  // no hour starts there
        long offset = 0;
        bool steady = false;
    };
    thread_local Hour hour;
    const std::time_t start = when - ((when % 3600) + 3600) % 3600;
    if (start != hour.start) {
        const std::time_t end = start + 3599;
        std::tm first{}, last{};
        localtime_r(&start, &first);
        localtime_r(&end, &last);
        const long offset = first.tm_gmtoff;
        hour = {start, offset,
                last.tm_gmtoff == offset && SameClock(Civil(start + offset), first) &&
                    SameClock(Civil(end + offset), last)};
    }
    if (hour.steady) return Civil(when + hour.offset);
    std::tm t{};
    localtime_r(&when, &t);
    return t;
}

void SetStamp(DirEntry& e, std::time_t when) {
    const std::tm t = LocalTime(when);
    const int year = std::clamp(t.tm_year + 1900, 1980, 2107);
    e.time = static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    e.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

// What stat says of the entry `e` names, as a listing shows it.
void SetFromStat(DirEntry& e, const struct stat& st) {
    e.size = 0;
    if (S_ISDIR(st.st_mode)) {
        e.attributes = kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
        e.attributes = kAttrArchive;
        e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
    } else {
        e.attributes = kAttrSystem | kAttrDevice;
    }
    if ((st.st_mode & S_IWUSR) == 0) e.attributes |= kAttrReadOnly;
    if (e.hostName.front() == '.') e.attributes |= kAttrHidden;
    SetStamp(e, st.st_mtime);
}

DirEntry EntryFromStat(std::string_view name, const struct stat& st) {
    DirEntry e{.hostName = std::string(name)};
    SetFromStat(e, st);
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
    if (fd_ < 0 || fstatat(fd_, e.hostName.c_str(), &st, 0) != 0) {
        e.attributes &= static_cast<std::uint8_t>(~kAttrReadOnly);
        e.size = e.time = e.date = 0;
        return;
    }
    SetFromStat(e, st);
    // A file with other names may change through one in another folder, and a
    // folder's details change with what is inside it.
    if (e.unseen != DirEntry::Unseen::Kind)
        e.unseen = S_ISREG(st.st_mode) && st.st_nlink == 1 ? DirEntry::Unseen::Nothing : DirEntry::Unseen::Details;
}

bool OpenDirectory::LookUpAgain(DirEntry& e) const {
    struct stat st {};
    if (fd_ < 0 || fstatat(fd_, e.hostName.c_str(), &st, 0) != 0) return false;
    SetFromStat(e, st);
    e.detailed = true;
    return true;
}

const std::string* GivenNames::Of(std::string_view hostName) const {
    const auto it = byHost_.find(hostName);
    return it == byHost_.end() ? nullptr : &it->second;
}

std::vector<std::string> GivenNames::HoldersOf(std::string_view dosName) const {
    std::vector<std::string> hosts;
    // An empty host name sorts before all others, so the search lands on the first pair with this
    // DOS name.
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
    ++changes_;
}

std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames, const GivenNames& given) {
    std::vector<std::size_t> order(hostNames.size());
    std::iota(order.begin(), order.end(), 0);
    // A listing hands its names over sorted already.
    if (!std::is_sorted(hostNames.begin(), hostNames.end()))
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

    std::vector<std::string> names(hostNames.size());
    std::unordered_set<std::string> taken;
    taken.reserve(hostNames.size());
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
    std::vector<DirEntry> read;
    while (const dirent* d = readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (const auto kind = KindOf(d->d_type)) {
            DirEntry e{.hostName = std::string(name), .attributes = *kind, .detailed = false};
            if (name.front() == '.') e.attributes |= kAttrHidden;
            read.push_back(std::move(e));
            continue;
        }
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, 0) != 0) continue;
        read.push_back(EntryFromStat(name, st));
        read.back().unseen = DirEntry::Unseen::Kind;
    }
    closedir(dir);

    // Sorted by their places, which cost less to move than the entries.
    std::vector<std::uint32_t> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return read[a].hostName < read[b].hostName; });
    std::vector<DirEntry> entries;
    entries.reserve(read.size());
    for (const std::uint32_t i : order) entries.push_back(std::move(read[i]));
    return entries;
}

std::optional<DirEntry> StatEntry(const std::filesystem::path& hostDirectory, std::string_view hostName) {
    // A slash would reach outside the directory, and a leading one would make the path operator
    // drop hostDirectory altogether.
    if (hostName.empty() || hostName == "." || hostName == ".." || hostName.find('/') != std::string_view::npos)
        return std::nullopt;
    struct stat st {};
    if (stat((hostDirectory / hostName).c_str(), &st) != 0) return std::nullopt;
    return EntryFromStat(hostName, st);
}

// Compares exactly, without folding case. The pointer leads into the caller's entries and lasts
// only as long as they do.
const DirEntry* FindEntry(std::span<const DirEntry> entries, std::string_view dosName) {
    for (const auto& e : entries)
        if (e.dosName == dosName) return &e;
    return nullptr;
}

}  // namespace dos
