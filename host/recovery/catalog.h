// The recovery folder's copies as the start-up offer, --recover and
// --discard-recovery see them. A copy "<stem>.pcx" has its side file
// "<stem>.info"; a copy the user declined is kept as "<stem>.kept.pcx", one that
// did not read as "<stem>.damaged.pcx", each with its side file beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/recovery/copy_record.h"

namespace recovery {

enum class CopyKind { Copy, Kept, Damaged };

struct StoredCopy {
    std::filesystem::path copy;  // the PCX file
    std::filesystem::path side;  // its side file
    CopyKind kind = CopyKind::Copy;
    std::optional<CopyRecord> record;  // nothing when the side file does not read
    std::uintmax_t size = 0;           // of the PCX file
};

// Every copy in the folder, oldest first; a copy whose side file does not read
// comes too, without a record. The temporaries of writes in progress do not.
std::vector<StoredCopy> ListCopies(const std::filesystem::path& folder);

// Whether the record is of `picture` (a file's full path, or the folder of a
// picture without a name).
bool IsOf(const CopyRecord& record, const std::filesystem::path& picture, bool unnamed);

// The copy a program starting on `picture` offers: the newest plain copy of it
// whose process is gone and that is newer than the picture's file (any, when the
// file is not there).
std::optional<StoredCopy> CopyToOffer(const std::filesystem::path& folder, const std::filesystem::path& picture,
                                      bool unnamed);

// Moves a copy and its side file to the names of `kind`, never over another
// copy. Returns the copy's new path, empty when it could not be moved.
std::filesystem::path SetAside(const StoredCopy& copy, CopyKind kind);

// Removes a copy and its side file.
void Remove(const StoredCopy& copy);

}  // namespace recovery
