// DOS paths over the installed file system: an optional drive letter and colon,
// then names separated by backslashes (slashes are taken too), absolute from a
// leading backslash, otherwise from the drive's current directory. "." and ".."
// are understood; every other name must be an 8.3 name (any case) or an alias, and
// is looked up without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/directory.h"
#include "host/result.h"

namespace dos {

struct DosPath {
    int drive = 2;                   // 0 = A
    std::vector<std::string> names;  // upper case, below the drive's root
};

struct ResolvedPath {
    DosPath path;
    std::filesystem::path host;
    bool exists = false;  // when not, host is where it would be created
    std::uint8_t attributes = 0;
};

// Fails with 3 (path not found) for an unknown drive, a name that is no DOS name
// or wildcards, ".." above the root, or a directory on the way that is missing.
// A missing last name is no failure: the result says where it would be.
Result<ResolvedPath> ResolvePath(std::string_view dosPath);

// The entries of a DOS directory: the host's, with mounted directories in place of
// what they cover. Neither "." nor "..".
Result<std::vector<DirEntry>> ListDosDirectory(const DosPath& directory);

// Absolute, without "." and "..", and without a trailing slash ("/home/ann/" and
// "/home/ann" are the same directory): how drive roots and host paths compare.
std::filesystem::path NormalHostPath(const std::filesystem::path& path);

// "C:\FOO\BAR"; "C:\" for a root.
std::string DosPathText(const DosPath& path);

// The DOS form of a host path (absolute, or relative to the process's working
// directory): under the drive or mount whose host directory holds it most
// closely, each name as that directory lists it. A last name that does not exist
// yet gets the name it will be listed under once created, and is kept for the run
// so that opening that name creates the host file of the given name. Below a
// directory that is missing, names take the form a listing would give them (a
// path that opens nothing). Fails with 3 when no drive holds the path.
Result<std::string> DosPathOf(const std::filesystem::path& hostPath);

// A command-line argument as the program's DOS path: a host path in DOS form, or,
// when it starts with a drive letter and a colon and no host file has that name,
// the DOS path it already is.
Result<std::string> DosPathOfArgument(std::string_view argument);

}  // namespace dos
