// What the platform keeps for the recovery copies: where they go, how often, and
// the writer that puts them on the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/recovery/catalog.h"
#include "host/recovery/copy_writer.h"

namespace stylink {

struct RecoveryState {
    std::filesystem::path folder;  // empty: no copies are kept
    std::uint32_t intervalMs = 5000;
    // With a script each copy is on the disk before the next line is taken, so a
    // run is the same every time and a kill finds the copy the screen had.
    bool waitForWrites = false;
    std::filesystem::path startFolder;             // the picture without a name is this folder's
    std::unique_ptr<recovery::CopyWriter> writer;  // made with the first copy
    std::optional<recovery::StoredCopy> offered;   // the copy the start-up offers
};

struct Platform;

// Reads STYLINK_RECOVERY_SECONDS (0: no copies) and the folder; `scripted` for a
// headless run.
void ConfigureRecovery(Platform& platform, bool scripted);
// Finishes the copy in hand: the program is ending.
void FinishRecovery(Platform& platform);

}  // namespace stylink
