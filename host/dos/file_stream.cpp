/*
 * Opens, commits, creates, renames and deletes host files named by DOS paths. Paths go through
 * ResolvePath, whose existence flag and attributes decide most refusals before the host is
 * touched; what the host then refuses is translated from errno. A careful save writes to a stream
 * from CreateUniqueStream, commits and closes it, and lets RenameFile put it over the old file.
 * The helpers at the top serve the case where that rename would cross file systems.
 */
#include "host/dos/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "host/dos/directory.h"
#include "host/dos/errors.h"
#include "host/dos/paths.h"
#include "host/dos/short_name.h"

namespace dos {

namespace {

// True for modes such as "r+b" as well, since the plus allows writing; "rb" is false.
bool Writes(std::string_view mode) { return mode.find_first_of("wa+") != std::string_view::npos; }

// For use after a failure: a short write may leave errno at 0, which must not be returned as
// success.
std::uint16_t LastError() {
    const std::uint16_t e = ErrorFromErrno(errno);
    return e != 0 ? e : kErrWriteFault;
}

// Copies the whole of `from` into the open file `out`, with from's permissions,
// and puts it on the disk.
std::uint16_t CopyInto(const std::filesystem::path& from, int out) {
    // The caller keeps ownership of out and closes it; only the source descriptor is closed here.
    const int in = open(from.c_str(), O_RDONLY);
    if (in < 0) return LastError();
    std::uint16_t error = 0;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) break;
        errno = 0;
        if (n < 0 || write(out, buffer, static_cast<std::size_t>(n)) != n) {
            error = LastError();
            break;
        }
    }
    struct stat st {};
    // The data is synced before the caller renames the copy into place, so the final name does not
    // come to stand for bytes still unwritten.
    if (error == 0 && (fstat(in, &st) != 0 || fchmod(out, st.st_mode & 07777) != 0 || fsync(out) != 0))
        error = LastError();
    close(in);
    return error;
}

// The file a link names lies on another file system, where rename cannot reach:
// the bytes go into a new file beside that file, which then replaces it whole.
std::uint16_t ReplaceAcross(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Made in the target's own directory, because rename works only within one file system.
    // mkstemp replaces the X characters inside this string, so the string then holds the real
    // name.
    std::string temporary = (to.parent_path() / ".velumark-XXXXXX").string();
    const int out = mkstemp(temporary.data());
    if (out < 0) return LastError();
    std::uint16_t error = CopyInto(from, out);
    if (close(out) != 0 && error == 0) error = LastError();
    if (error == 0 && std::rename(temporary.c_str(), to.c_str()) != 0) error = LastError();
    // Up to the rename the old target is untouched, so a failure only has to remove the temporary;
    // the source remains. It is deleted only once the target has been replaced.
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    unlink(from.c_str());
    return 0;
}

}  // namespace

std::FILE* OpenStream(const char* dosPath, const char* mode, std::uint16_t* error) {
    auto r = ResolvePath(dosPath);
    if (!r) {
        *error = r.error().code;
        return nullptr;
    }
    if (r->exists && (r->attributes & (kAttrDirectory | kAttrDevice)) != 0) {
        *error = kErrAccessDenied;
        return nullptr;
    }
    // A missing file opened with "r+" passes this test, and fopen then fails with ENOENT, which
    // gives the same error 2.
    if (!r->exists && !Writes(mode)) {
        *error = kErrFileNotFound;
        return nullptr;
    }
    // Checked here because the host lets a privileged user write to a file without write
    // permission.
    if (r->exists && Writes(mode) && (r->attributes & kAttrReadOnly) != 0) {
        *error = kErrAccessDenied;
        return nullptr;
    }
    std::FILE* f = std::fopen(r->host.c_str(), mode);
    *error = f == nullptr ? ErrorFromErrno(errno) : 0;
    if (f == nullptr && *error == 0) *error = kErrGeneralFailure;
    return f;
}

// Call it right after the failure, before another library call can change errno.
std::uint16_t StreamError() { return ErrorFromErrno(errno); }

std::uint16_t CommitStream(std::FILE* stream) {
    // Cleared so that a leftover value is not taken for this failure's reason. The order below
    // matters: fsync covers only what fflush has already passed to the host.
    errno = 0;
    // An earlier write that failed leaves the stream's error set, and no errno now.
    if (std::fflush(stream) != 0 || std::ferror(stream) || fsync(fileno(stream)) != 0) {
        const std::uint16_t e = ErrorFromErrno(errno);
        return e != 0 ? e : kErrWriteFault;
    }
    return 0;
}

std::FILE* CreateUniqueStream(const char* directory, char* path, std::size_t pathSize, std::uint16_t* error) {
    std::string dir = directory;
    // An empty directory stays empty, and "C:" gets no backslash, since that would turn the
    // drive's current directory into its root.
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
    auto where = ResolvePath(dir.empty() ? "." : dir);
    if (!where) {
        *error = where.error().code;
        return nullptr;
    }
    if (!where->exists || (where->attributes & kAttrDirectory) == 0) {
        *error = kErrPathNotFound;
        return nullptr;
    }
    static std::minstd_rand random{std::random_device{}()};
    // Only a name already in use leads to another attempt; any other failure ends the call. A
    // hundred collisions give access denied.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[13];
        // The generator stays below 2^31, so the name is 8 hex digits, padded with zeros.
        std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(random()));
        // Named from the directory as given, not its absolute form: the name of a file
        // beside one whose path fits a buffer fits a buffer as large plus the name.
        const std::string dosPath = dir + name;
        // For "C:\DOCS" the path is 8 + 8 characters, so 17 bytes are needed with the NUL.
        if (dosPath.size() + 1 > pathSize) {
            *error = kErrPathNotFound;
            return nullptr;
        }
        const auto host = where->host / LowerName(name);
        // O_EXCL makes the test and the creation one step, so a file another process makes
        // meanwhile is not opened by mistake.
        const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            *error = ErrorFromErrno(errno);
            return nullptr;
        }
        std::FILE* f = fdopen(fd, "wb");
        if (f == nullptr) {
            *error = ErrorFromErrno(errno);
            // When fdopen fails the descriptor is still ours, and the empty file would otherwise
            // be left behind.
            close(fd);
            unlink(host.c_str());
            return nullptr;
        }
        std::memcpy(path, dosPath.c_str(), dosPath.size() + 1);
        *error = 0;
        return f;
    }
    *error = kErrAccessDenied;
    return nullptr;
}

std::uint16_t RenameFile(const char* from, const char* to) {
    auto source = ResolvePath(from);
    if (!source) return source.error().code;
    if (!source->exists) return kErrFileNotFound;
    auto target = ResolvePath(to);
    if (!target) return target.error().code;
    if (source->path.drive != target->path.drive) return kErrNotSameDevice;
    std::filesystem::path destination = target->host;
    if (target->exists) {
        if ((target->attributes & (kAttrReadOnly | kAttrDirectory | kAttrDevice)) != 0) return kErrAccessDenied;
        struct stat st {};
        // The source takes on the target's permissions before the rename, so the replacement has
        // them from the moment it appears.
        if (stat(target->host.c_str(), &st) == 0) chmod(source->host.c_str(), st.st_mode & 07777);
        // A link stays a link: the file it names is the one replaced.
        std::error_code ec;
        // rename would replace the link itself, so the destination becomes the file at the end of
        // the chain. If that cannot be resolved, the link stays the destination.
        if (std::filesystem::is_symlink(destination, ec)) {
            auto real = std::filesystem::canonical(destination, ec);
            if (!ec) destination = std::move(real);
        }
    }
    if (std::rename(source->host.c_str(), destination.c_str()) == 0) return 0;
    // The copy is made only when a link was followed; any other rename across file systems fails
    // with 17.
    if (errno == EXDEV && destination != target->host) return ReplaceAcross(source->host, destination);
    return ErrorFromErrno(errno);
}

std::uint16_t DeleteFile(const char* path) {
    auto r = ResolvePath(path);
    if (!r) return r.error().code;
    if (!r->exists) return kErrFileNotFound;
    // The read-only test has to be made here: on the host, unlink depends on the directory's
    // permissions, not the file's.
    if ((r->attributes & (kAttrReadOnly | kAttrDirectory | kAttrDevice)) != 0) return kErrAccessDenied;
    if (unlink(r->host.c_str()) != 0) return ErrorFromErrno(errno);
    return 0;
}

}  // namespace dos
