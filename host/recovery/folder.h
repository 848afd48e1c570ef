// Where the recovery copies live.
#pragma once

#include <filesystem>

namespace recovery {

// $STYLINK_STATE/recovery when STYLINK_STATE is set, else
// $XDG_STATE_HOME/velumark/recovery, else ~/.local/state/velumark/recovery. A
// headless run (a script, a test) never uses the user's own: without STYLINK_STATE
// or XDG_STATE_HOME it keeps no copies. Empty when there is no folder to use. The
// folder is not made here.
std::filesystem::path RecoveryFolder(bool headless);

// Makes the folder, private to the user, with the folders above it. Returns the
// DOS error, 0 when it is there.
std::uint16_t MakeRecoveryFolder(const std::filesystem::path& folder);

}  // namespace recovery
