// The DOS file system over host directories: drive letters name host directories,
// C:\STYLINK is mounted on the platform's data directory, and each drive has a
// current directory, one drive being current. One file system is installed at a
// time; the DOS services (paths.h, directories.h, find.h, file_stream.h) act on
// it. Without one installed, the first service call installs one made from the
// environment, for the rest of the process.
//
// A disk error (a drive whose host directory is gone) goes through the
// critical-error path (critical_error.h) before the service fails. Vector 24h is
// an ordinary entry of the vector table (vectors.h), which a program may save,
// replace and restore.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/directory.h"
#include "host/result.h"

namespace dos {

struct DriveMap {
    std::map<char, std::filesystem::path> roots;  // 'C' -> "/"
    std::filesystem::path dataDirectory;          // mounted as C:\STYLINK
    std::filesystem::path workingDirectory;       // the first current directory
};

// "C=/,D=/home/ann": letters in any case, each a host directory. Fails on a
// malformed item.
Result<std::map<char, std::filesystem::path>> ParseDrives(std::string_view text);

// The folder the running executable is in (the working directory if the system
// cannot tell): what the program ships beside itself is found from there.
std::filesystem::path ExecutableDirectory();

// STYLINK_DRIVES (default C=/; a C: is always there, as "/" when the list has
// none), STYLINK_DATA or else the folder "stylink" beside the executable (the
// build tree) or, failing that, ../share/velumark from it (an installed program),
// and the process's working directory.
DriveMap DriveMapFromEnvironment();

class KeptListing;

// A find first/next under way: what matched, and how far the caller has come.
struct Search {
    explicit Search(const std::filesystem::path& hostDirectory) : directory(hostDirectory) {}
    OpenDirectory directory;  // where the matches are detailed as they are reported
    // The directory's entries, shared with the find after this one where the
    // listing is kept for it (kept_listing.h): details read here serve it too.
    std::shared_ptr<std::vector<DirEntry>> listing;
    std::array<DirEntry, 2> dots;    // "." and "..", where asked for
    std::vector<DirEntry*> matches;  // in `listing` and `dots`
    std::size_t next = 0;
};

class FileSystem {
public:
    // The working directory, shown in DOS form, becomes the current directory of
    // the drive that holds it, and that drive the current drive; when no drive holds
    // it, C:\ is current.
    explicit FileSystem(const DriveMap& map);
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    struct Drive {
        std::filesystem::path root;
        std::vector<std::string> current;  // DOS names below the root
    };
    struct Mount {
        int drive = 0;                // 0 = A
        std::vector<std::string> at;  // its DOS path below the drive's root
        std::filesystem::path host;
    };

    std::array<std::optional<Drive>, 26> drives;
    std::vector<Mount> mounts;
    int currentDrive = 2;
    // Host names handed to the program before they exist, by host directory.
    std::map<std::filesystem::path, std::vector<std::string>> reserved;
    // The DOS names handed out so far, by host directory: a name once given stays
    // with its file for the run, whatever else appears in the directory.
    mutable std::map<std::filesystem::path, GivenNames> given;
    // The DOS names the last listing gave its host names: a listing of the same
    // directory that finds the same names, none given since, gives them again.
    struct Naming {
        std::filesystem::path host;
        std::uint64_t changes = 0;  // GivenNames::Changes() once they were given
        std::vector<std::string> hostNames, dosNames;
    };
    mutable Naming lastNaming;
    // Find first/next: the searches under way, by the id kept in the caller's
    // transfer area, and that area.
    std::map<std::uint32_t, std::unique_ptr<Search>> searches;
    std::uint32_t nextSearch = 1;
    std::uint8_t* transferArea = nullptr;
    // The listing the last find read, kept for the next find, or nothing.
    std::unique_ptr<KeptListing> kept;

private:
    FileSystem* previous_;
};

FileSystem& Files();

}  // namespace dos
