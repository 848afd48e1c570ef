// Writing a whole file so that nothing, not a crash, a kill nor a full disk, leaves
// less than the old file or the new one whole: the bytes go into a temporary beside
// the file, reach the disk, and only then take the file's name; the folder is then
// synced, so that the new name survives a crash as well. Saving a picture, Copy to
// File and the recovery copies all write this way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace dos {

// Replaces (or creates) the host file `target` with `bytes`. A file the process
// may not write is refused (5), as an open for writing would refuse it, whatever
// the folder allows. A file that is there keeps its permissions and, where the
// process may keep them, its owner and group; the temporary has them before its
// first byte, so that no moment shows the bytes to anyone the file does not. The
// temporary is named ".velumark-PID-XXXXXX.tmp" with this process's id, and the
// first save of the run in a folder removes those of processes that have gone. Where a new name cannot take
// the file's place (the folder takes no new file, or other names share the file)
// and a safekeeping folder is set, the file is rewritten in place after its old
// bytes are kept there; a failure part-way says on standard error where they are.
// On failure the target is as it was and the temporary gone. Returns the DOS
// error: 39 for a full disk, 5, 3, or 29 for a write that stopped short without a
// reason.
std::uint16_t WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Where a save in place keeps the old bytes while it writes (the recovery
// folder); empty, as at first, for no such place: such a save replaces the file
// through a new name as any other, splitting its links.
void SetSafekeepingFolder(std::filesystem::path folder);

}  // namespace dos
