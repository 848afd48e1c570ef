#include "host/dos/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "host/dos/critical_error.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/dos/short_name.h"

namespace dos {

namespace {

Error NotFound(std::string_view what) { return Error{kErrPathNotFound, "path not found: " + std::string(what)}; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

const FileSystem::Mount* MountAt(const FileSystem& fs, int drive, std::span<const std::string> names) {
    for (const auto& m : fs.mounts)
        if (m.drive == drive && std::equal(m.at.begin(), m.at.end(), names.begin(), names.end())) return &m;
    return nullptr;
}

Result<std::vector<DirEntry>> ListAt(const FileSystem& fs, const DosPath& dir, const std::filesystem::path& host) {
    auto listed = ListDirectory(host);
    if (!listed) return listed;
    auto& entries = listed.value();
    if (const auto it = fs.reserved.find(host); it != fs.reserved.end()) {
        for (const auto& name : it->second) {
            const bool onDisk =
                std::any_of(entries.begin(), entries.end(), [&](const DirEntry& e) { return e.hostName == name; });
            if (!onDisk) entries.push_back(DirEntry{.hostName = name, .present = false});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const DirEntry& a, const DirEntry& b) { return a.hostName < b.hostName; });
    }
    GivenNames& given = fs.given[host];
    FileSystem::Naming& last = fs.lastNaming;
    const bool named = last.host == host && last.changes == given.Changes() &&
                       std::equal(entries.begin(), entries.end(), last.hostNames.begin(), last.hostNames.end(),
                                  [](const DirEntry& e, const std::string& name) { return e.hostName == name; });
    if (!named) {
        std::vector<std::string> hostNames;
        hostNames.reserve(entries.size());
        for (const auto& e : entries) hostNames.push_back(e.hostName);
        auto dosNames = AssignDosNames(hostNames, given);
        for (std::size_t i = 0; i < entries.size(); ++i) given.Give(hostNames[i], dosNames[i]);
        last = {host, given.Changes(), std::move(hostNames), std::move(dosNames)};
    }
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].dosName = last.dosNames[i];
    for (const auto& m : fs.mounts) {
        if (m.drive != dir.drive || m.at.size() != dir.names.size() + 1 ||
            !std::equal(dir.names.begin(), dir.names.end(), m.at.begin()))
            continue;
        std::erase_if(entries, [&](const DirEntry& e) { return e.dosName == m.at.back(); });
        entries.push_back(
            DirEntry{.dosName = m.at.back(), .hostName = m.host.filename().string(), .attributes = kAttrDirectory});
    }
    return listed;
}

// The entry of `host` name in `dir` as a listing has it (its DOS name aside): on
// the host, or reserved for a file to come (not present); nothing otherwise.
std::optional<DirEntry> Present(const FileSystem& fs, const std::filesystem::path& dir, const std::string& host) {
    if (auto e = StatEntry(dir, host)) return e;
    const auto it = fs.reserved.find(dir);
    if (it == fs.reserved.end() || std::find(it->second.begin(), it->second.end(), host) == it->second.end())
        return std::nullopt;
    return DirEntry{.hostName = host, .present = false};
}

// The entry a listing of `dir` gives `dosName`, found without listing the
// directory where a few host names decide it: a file the name was given to
// before, else the name in upper case, else in lower case (AssignDosNames takes
// them in that order). Nothing when only a listing can tell: the file may have a
// name in mixed case or be a long name's alias, or be missing. Whatever is
// found keeps its name for the run, as a listing would have it.
std::optional<DirEntry> LookUp(const FileSystem& fs, const std::filesystem::path& dir, const std::string& dosName) {
    const auto named = [&](DirEntry e) {
        e.dosName = dosName;
        fs.given[dir].Give(e.hostName, dosName);
        return e;
    };
    const auto given = fs.given.find(dir);
    if (given != fs.given.end()) {
        // In byte order of the host names, as a listing keeps given names.
        for (const std::string& host : given->second.HoldersOf(dosName))
            if (auto e = Present(fs, dir, host)) return named(std::move(*e));
    }
    const std::string upper = UpperName(dosName), lower = LowerName(dosName);
    for (const std::string* host : {&upper, &lower}) {
        if (host == &lower && lower == upper) break;
        auto e = Present(fs, dir, *host);
        if (!e) continue;
        // It was given another name, which it keeps unless an earlier file holds
        // that one too: only a listing can tell.
        if (given != fs.given.end() && given->second.Of(*host) != nullptr) return std::nullopt;
        return named(std::move(*e));
    }
    return std::nullopt;
}

// The DOS name a listing of `dir` (DOS directory `dosDir`) gives the host file
// `host`, where LookUp can confirm it; nothing when only a listing can tell.
std::optional<std::string> NameOf(const FileSystem& fs, const DosPath& dosDir, const std::filesystem::path& dir,
                                  const std::string& host) {
    for (const auto& m : fs.mounts)
        if (m.drive == dosDir.drive && m.at.size() == dosDir.names.size() + 1 &&
            std::equal(dosDir.names.begin(), dosDir.names.end(), m.at.begin()))
            return std::nullopt;  // a mount in place of an entry: the listing knows
    std::string candidate;
    const auto given = fs.given.find(dir);
    if (const std::string* kept = given == fs.given.end() ? nullptr : given->second.Of(host))
        candidate = *kept;
    else if (IsShortName(host))
        candidate = UpperName(host);
    else
        return std::nullopt;
    const auto e = LookUp(fs, dir, candidate);
    if (!e || !e->present || e->hostName != host) return std::nullopt;
    return candidate;
}

// Walks `names` from the drive's root; the last name may be missing.
Result<ResolvedPath> Walk(const FileSystem& fs, DosPath path) {
    const auto& drive = fs.drives[path.drive];
    struct stat st {};
    if (stat(drive->root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Error{DriveNotReady(path.drive), "drive not ready: " + DosPathText({path.drive, {}})};
    ResolvedPath r{.path = path, .host = drive->root, .exists = true, .attributes = kAttrDirectory};
    DosPath dir{path.drive, {}};
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        if (!r.exists || (r.attributes & kAttrDirectory) == 0) return NotFound(DosPathText(dir));
        const std::string& name = path.names[i];
        dir.names.push_back(name);
        if (const auto* m = MountAt(fs, path.drive, dir.names)) {
            r.host = m->host;
            r.exists = stat(m->host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            r.attributes = kAttrDirectory;
            continue;
        }
        std::optional<DirEntry> e = LookUp(fs, r.host, name);
        if (!e) {
            DosPath parent{path.drive, {path.names.begin(), path.names.begin() + static_cast<std::ptrdiff_t>(i)}};
            auto entries = ListAt(fs, parent, r.host);
            if (!entries) return entries.error();
            if (const DirEntry* listed = FindEntry(entries.value(), name)) {
                e = *listed;
                OpenDirectory(r.host).Detail(*e);
            }
        }
        r.host /= e ? e->hostName : LowerName(name);
        r.exists = e && e->present;
        r.attributes = r.exists ? e->attributes : 0;
    }
    return r;
}

Result<std::filesystem::path> HostDirectory(const FileSystem& fs, const DosPath& dir) {
    auto r = Walk(fs, dir);
    if (!r) return r.error();
    if (!r->exists || (r->attributes & kAttrDirectory) == 0) return NotFound(DosPathText(dir));
    return r->host;
}

// How many names of `path` lie below `root`, or -1 when it is not inside it.
int Depth(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the empty last element of a root like "/"
        if (p == path.end() || *r != *p) return -1;
    }
    return static_cast<int>(std::distance(p, path.end()));
}

}  // namespace

Result<ResolvedPath> ResolvePath(std::string_view text) {
    const FileSystem& fs = Files();
    DosPath path{fs.currentDrive, {}};
    if (text.size() >= 2 && text[1] == ':') {
        const char c = text[0];
        const int drive = c >= 'a' && c <= 'z' ? c - 'a' : c - 'A';
        if (drive < 0 || drive >= 26 || !fs.drives[drive]) return NotFound(text);
        path.drive = drive;
        text.remove_prefix(2);
    }
    if (text.empty() || !IsSeparator(text.front())) path.names = fs.drives[path.drive]->current;
    while (!text.empty()) {
        while (!text.empty() && IsSeparator(text.front())) text.remove_prefix(1);
        std::size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view name = text.substr(0, end);
        text.remove_prefix(end);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (path.names.empty()) return NotFound("..");
            path.names.pop_back();
            continue;
        }
        if (!IsShortName(name)) return NotFound(name);
        path.names.push_back(UpperName(name));
    }
    return Walk(fs, path);
}

Result<std::vector<DirEntry>> ListDosDirectory(const DosPath& directory) {
    const FileSystem& fs = Files();
    if (directory.drive < 0 || directory.drive >= 26 || !fs.drives[directory.drive]) return NotFound("drive");
    auto host = HostDirectory(fs, directory);
    if (!host) return host.error();
    auto entries = ListAt(fs, directory, host.value());
    if (entries) std::erase_if(entries.value(), [](const DirEntry& e) { return !e.present; });
    return entries;
}

std::filesystem::path NormalHostPath(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    auto normal = (ec ? path : absolute).lexically_normal();
    if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
    return normal;
}

std::string DosPathText(const DosPath& path) {
    std::string text{static_cast<char>('A' + path.drive), ':'};
    if (path.names.empty()) return text + '\\';
    for (const auto& name : path.names) text += '\\' + name;
    return text;
}

Result<std::string> DosPathOf(const std::filesystem::path& hostPath) {
    FileSystem& fs = Files();
    const auto host = NormalHostPath(hostPath);
    DosPath best;
    std::filesystem::path bestRoot;
    int bestDepth = -1;
    const auto consider = [&](int drive, std::span<const std::string> at, const std::filesystem::path& root) {
        const int depth = Depth(root, host);
        if (depth >= 0 && (bestDepth < 0 || depth < bestDepth)) {
            bestDepth = depth;
            best = DosPath{drive, {at.begin(), at.end()}};
            bestRoot = root;
        }
    };
    for (int d = 0; d < 26; ++d)
        if (fs.drives[d]) consider(d, {}, fs.drives[d]->root);
    for (const auto& m : fs.mounts) consider(m.drive, m.at, m.host);
    if (bestDepth < 0) return Error{kErrPathNotFound, host.string() + " is on no drive"};

    std::vector<std::string> below;
    for (auto p = host; static_cast<int>(below.size()) < bestDepth; p = p.parent_path())
        below.insert(below.begin(), p.filename().string());
    std::filesystem::path dir = bestRoot;
    for (std::size_t i = 0; i < below.size(); ++i) {
        if (auto name = NameOf(fs, best, dir, below[i])) {
            best.names.push_back(std::move(*name));
            dir /= below[i];
            continue;
        }
        auto entries = ListAt(fs, best, dir);
        if (!entries) return entries.error();
        const auto& e = entries.value();
        auto it = std::find_if(e.begin(), e.end(), [&](const DirEntry& x) { return x.hostName == below[i]; });
        if (it == e.end()) {
            if (i + 1 < below.size()) {
                // A directory on the way is missing: the rest are named as they would be
                // listed, and the picture is a new file whose save finds no path.
                for (; i < below.size(); ++i)
                    best.names.push_back(IsShortName(below[i]) ? UpperName(below[i]) : AliasName(below[i], 1));
                return DosPathText(best);
            }
            fs.reserved[dir].push_back(below[i]);
            return DosPathOf(hostPath);
        }
        best.names.push_back(it->dosName);
        dir /= it->hostName;
    }
    return DosPathText(best);
}

Result<std::string> DosPathOfArgument(std::string_view argument) {
    const bool drive = argument.size() >= 2 && argument[1] == ':' &&
                       ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z'));
    std::error_code ec;
    if (drive && !std::filesystem::exists(std::filesystem::path(argument), ec)) return std::string(argument);
    return DosPathOf(std::filesystem::path(argument));
}

}  // namespace dos
