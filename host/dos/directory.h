// A host directory as DOS sees it: every entry under a DOS name. Host names that
// are 8.3 names in any case appear in upper case; the others, and names that
// differ only in case from one already taken, get an alias (AliasName). Of names
// that differ only in case, the one in upper case is taken first, then the one in
// lower case, then the others in byte order. Aliases are given out in the byte
// order of the host names, after the 8.3 names, so the same directory contents
// always give the same aliases.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/result.h"

namespace dos {

inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;  // host names starting with a dot
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolume = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;
// Neither a file nor a directory: a FIFO, a socket or a device node (also through a
// link). Listed as a system entry, so that plain searches pass it by; the program
// can neither open nor replace it.
inline constexpr std::uint8_t kAttrDevice = 0x40;

struct DirEntry {
    std::string dosName;
    std::string hostName;
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;  // bytes; files above 4 GiB show 0xFFFFFFFF
    std::uint16_t time = 0;  // DOS packed time and date of the last change
    std::uint16_t date = 0;
    // false for a name the file system keeps for a file not created yet (a long
    // host name handed to the program, whose alias must open it once saved).
    bool present = true;
    // false while the read-only bit, the size, time and date are still to be read
    // from the host: a listing tells the kind of most entries by itself, and most
    // of its readers want no more than names and kinds. Detail reads the rest.
    bool detailed = true;
    // What may change without a watch on the folder telling (FolderWatch): the
    // details of all but a plain file with no other name once they are read; the
    // kind too where a look-up gave it (a link, a file system that gives no kinds).
    enum class Unseen : std::uint8_t { Nothing, Details, Kind };
    Unseen unseen = Unseen::Nothing;
};

// A host directory held open, so that its entries are looked up by name alone.
class OpenDirectory {
public:
    // Holds nothing when the directory cannot be opened.
    explicit OpenDirectory(const std::filesystem::path& path);
    ~OpenDirectory();
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;

    // Reads what a listing of the directory left for later of its entry `e`. An
    // entry gone since keeps its kind, with size, time and date 0.
    void Detail(DirEntry& e) const;
    // Looks the entry `e` up again, kind and details, as a listing looks up one
    // whose kind the directory does not give; false when the look-up finds nothing
    // (gone, or a link that leads nowhere), which a listing leaves out.
    bool LookUpAgain(DirEntry& e) const;

private:
    int fd_ = -1;
};

// The DOS names given to the host names of one directory, found either way.
class GivenNames {
public:
    // The name given to `hostName`, or nullptr.
    const std::string* Of(std::string_view hostName) const;
    // The host names `dosName` was given to, in byte order (a file that held it
    // may be gone and another have it since).
    std::vector<std::string> HoldersOf(std::string_view dosName) const;
    void Give(const std::string& hostName, const std::string& dosName);
    // Grows with every name given or changed: while it stands, the same host
    // names get the same DOS names from AssignDosNames.
    std::uint64_t Changes() const { return changes_; }

private:
    // Found by hash: a listing looks up every one of its names.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> byHost_;
    std::set<std::pair<std::string, std::string>, std::less<>> byDos_;  // (DOS name, host name)
    std::uint64_t changes_ = 0;
};

// The DOS names of `hostNames`, in the same order. Names in `given` (handed out
// by earlier listings of the same directory) are kept, so that an alias stays
// bound to its file while other files come and go; the rest are given as above.
std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames, const GivenNames& given = {});

// The entries of `hostDirectory` ("." and ".." and dangling links left out),
// sorted by host name, their DOS names left to AssignDosNames, classified by the kind the directory gives for each
// where the file system gives one (a link, and an entry of unknown kind, are looked up at once): not yet detailed.
// Fails with the DOS error of the host's failure.
Result<std::vector<DirEntry>> ListDirectory(const std::filesystem::path& hostDirectory);

// The entry ListDirectory(hostDirectory) shows for `hostName`, its DOS name left
// empty, found without listing; nothing where the listing has no such entry.
std::optional<DirEntry> StatEntry(const std::filesystem::path& hostDirectory, std::string_view hostName);

// The entry whose DOS name is `dosName` (upper case), or nullptr.
const DirEntry* FindEntry(std::span<const DirEntry> entries, std::string_view dosName);

}  // namespace dos
