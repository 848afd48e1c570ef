/*
 * Opens and saves host files by DOS path. OpenStream and SaveFile both have ResolvePath turn the
 * path into a host path with attributes, and refuse by those attributes before touching the file.
 * The console name branches off before that and reads from a string held for the whole process,
 * which SetConsoleInput must fill before the open.
 */
#include "host/dos/file_stream.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/dos/atomic_file.h"
#include "host/dos/directory.h"
#include "host/dos/errors.h"
#include "host/dos/paths.h"

namespace dos {

namespace {

// The plus sign makes "r+" count as writing too, while "r" and "rb" do not.
bool Writes(std::string_view mode) { return mode.find_first_of("wa+") != std::string_view::npos; }

std::optional<std::string>& ConsoleInput() {
    static std::optional<std::string> bytes;
    return bytes;
}

}  // namespace

void SetConsoleInput(std::string bytes) { ConsoleInput() = std::move(bytes); }

std::FILE* OpenStream(const char* dosPath, const char* mode, std::uint16_t* error) {
    if (strcasecmp(dosPath, kConsole) == 0) {
        auto& input = ConsoleInput();
        // The stream reads the held string in place, so SetConsoleInput must not replace it while
        // such a stream is open.
        std::FILE* f = input && !Writes(mode) ? fmemopen(input->data(), input->size(), "rb") : nullptr;
        *error = f != nullptr ? 0 : kErrAccessDenied;
        return f;
    }
    auto r = ResolvePath(dosPath);
    if (!r) {
        *error = r.error().code;
        return nullptr;
    }
    if (r->exists && (r->attributes & (kAttrDirectory | kAttrDevice)) != 0) {
        *error = kErrAccessDenied;
        return nullptr;
    }
    if (!r->exists && !Writes(mode)) {
        *error = kErrFileNotFound;
        return nullptr;
    }
    if (r->exists && Writes(mode) && (r->attributes & kAttrReadOnly) != 0) {
        *error = kErrAccessDenied;
        return nullptr;
    }
    std::FILE* f = std::fopen(r->host.c_str(), mode);
    *error = f == nullptr ? ErrorFromErrno(errno) : 0;
    // An errno of 0 maps to 0, which would report success beside a null stream.
    if (f == nullptr && *error == 0) *error = kErrGeneralFailure;
    return f;
}

// Call it straight after the failed operation, since a later library call may change errno.
std::uint16_t StreamError() { return ErrorFromErrno(errno); }

std::uint16_t SaveFile(const char* dosPath, const void* bytes, std::size_t size) {
    auto r = ResolvePath(dosPath);
    if (!r) return r.error().code;
    if (r->exists && (r->attributes & (kAttrReadOnly | kAttrDirectory | kAttrDevice)) != 0) return kErrAccessDenied;
    std::filesystem::path target = r->host;
    // A link stays a link: the file it names is the one replaced, and the temporary
    // lies beside that file, on its file system.
    std::error_code ec;
    if (r->exists && std::filesystem::is_symlink(target, ec)) {
        auto real = std::filesystem::canonical(target, ec);
        if (!ec) target = std::move(real);
    }
    return WriteFileAtomically(target, std::span(static_cast<const std::uint8_t*>(bytes), size));
}

}  // namespace dos
