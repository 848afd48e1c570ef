/*
 * Builds the drive table from the environment or a given DriveMap and keeps track of which
 * FileSystem is installed. The constructor installs the object and the destructor puts back the
 * one before it, so instances must end in the reverse order of their creation. Files() gives the
 * installed one and makes one from the environment when there is none.
 */
#include "host/dos/file_system.h"

#include <unistd.h>

#include <cstdio>

#include "host/dos/errors.h"
#include "host/dos/kept_listing.h"
#include "host/dos/paths.h"
#include "host/settings.h"

namespace dos {

namespace {

FileSystem* installed = nullptr;

// "stylink" beside the program in the build tree; share/velumark beside its bin
// folder once installed, wherever the prefix is.
std::filesystem::path DefaultDataDirectory() {
    const auto beside = ExecutableDirectory();
    std::error_code ec;
    if (std::filesystem::is_directory(beside / "stylink", ec)) return beside / "stylink";
    // A program in /usr/bin looks in /usr/share/velumark.
    const auto installed = beside.parent_path() / "share" / "velumark";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside / "stylink";
}

}  // namespace

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

Result<std::map<char, std::filesystem::path>> ParseDrives(std::string_view text) {
    std::map<char, std::filesystem::path> roots;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        const char letter = item[0] >= 'a' && item[0] <= 'z' ? static_cast<char>(item[0] - 'a' + 'A') : item[0];
        // "d=/home/ann" gives D the root "/home/ann"; "D=" has only two characters and fails, so
        // no drive gets an empty root.
        if (item.size() < 3 || letter < 'A' || letter > 'Z' || item[1] != '=')
            return Error{kErrInvalidDrive, "a drive is LETTER=DIRECTORY, not \"" + std::string(item) + "\""};
        // A letter listed twice keeps its last directory.
        roots[letter] = NormalHostPath(std::string(item.substr(2)));
    }
    return roots;
}

DriveMap DriveMapFromEnvironment() {
    DriveMap map;
    if (const auto drives = host::settings::Get("STYLINK_DRIVES")) {
        if (auto parsed = ParseDrives(*drives))
            map.roots = std::move(parsed.value());
        else
            std::fprintf(stderr, "velumark: STYLINK_DRIVES: %s\n", parsed.error().message.c_str());
    }
    // Leaves a C: from the list alone. After a malformed list no roots were taken over, so this is
    // then the only drive.
    map.roots.try_emplace('C', "/");
    const auto data = host::settings::Get("STYLINK_DATA");
    map.dataDirectory = data && !data->empty() ? std::filesystem::path(*data) : DefaultDataDirectory();
    std::error_code ec;
    map.workingDirectory = std::filesystem::current_path(ec);
    return map;
}

FileSystem::FileSystem(const DriveMap& map) : previous_(installed) {
    // Comes before the look-up of the working directory below, because path services act on the
    // installed file system.
    installed = this;
    for (const auto& [letter, root] : map.roots)
        if (letter >= 'A' && letter <= 'Z') drives[letter - 'A'] = Drive{NormalHostPath(root), {}};
    if (!drives['C' - 'A']) drives['C' - 'A'] = Drive{"/", {}};
    mounts.push_back(Mount{'C' - 'A', {"STYLINK"}, NormalHostPath(map.dataDirectory)});

    if (auto dos = DosPathOf(map.workingDirectory)) {
        if (auto where = ResolvePath(dos.value())) {
            currentDrive = where->path.drive;
            drives[currentDrive]->current = where->path.names;
        }
    }
}

FileSystem::~FileSystem() { installed = previous_; }

FileSystem& Files() {
    if (installed == nullptr) {
        // The constructor sets `installed` itself; being static, the object lives until the
        // process exits.
        static FileSystem fromEnvironment(DriveMapFromEnvironment());
        (void)fromEnvironment;
    }
    return *installed;
}

}  // namespace dos
