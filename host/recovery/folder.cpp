/*
 * Chooses the recovery folder from settings and environment, and makes it on request; an empty
 * path means no copies are kept.
 */
#include "host/recovery/folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "host/dos/errors.h"
#include "host/settings.h"

namespace recovery {

std::filesystem::path RecoveryFolder(bool headless) {
    // An empty value counts as unset and falls through to the next choice.
    if (auto state = host::settings::Get("STYLINK_STATE"); state && !state->empty())
        return std::filesystem::path(*state) / "recovery";
    // XDG_STATE_HOME is the desktop's own variable, never a line of our settings.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "velumark" / "recovery";
    if (headless) return {};
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".local" / "state" / "velumark" / "recovery";
    return {};
}

std::uint16_t MakeRecoveryFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return 0;
    std::filesystem::create_directories(folder.parent_path(), ec);
    // The mode is given at creation, so the folder is never open to others in between; one already
    // there keeps its mode. EEXIST may mean another process made it first or that a plain file has
    // the name, which the last check tells apart.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return dos::ErrorFromErrno(errno);
    return std::filesystem::is_directory(folder, ec) ? 0 : dos::kErrPathNotFound;
}

}  // namespace recovery
