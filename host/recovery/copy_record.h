// A recovery copy is a plain PCX file of a picture's unsaved state, with a side
// file beside it that says whose it is: the picture, when the copy was taken and
// the process that took it. This is that side file's record and the copy's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace recovery {

struct CopyRecord {
    // The picture's full host path; for a picture without a name, the folder the
    // program was started in.
    std::filesystem::path picture;
    bool unnamed = false;
    std::int64_t time = 0;  // when the copy was taken, seconds since the epoch
    int pid = 0;
    // The process's start (clock ticks after boot): a process id the system has
    // given to another process since does not pass for the one that took the copy.
    std::uint64_t started = 0;
};

// The side file's text, one "key value" line each after a first line naming the
// format:
//   velumark recovery copy
//   picture /home/ann/cat.pcx      (or: folder /home/ann, for a picture without a name)
//   time 1798729445
//   pid 4242
//   started 881234
// A backslash or a line end in the path is written as \\ or \n.
std::string FormatRecord(const CopyRecord& record);
// Nothing for a text that is not such a record.
std::optional<CopyRecord> ParseRecord(std::string_view text);

// The name of the picture's copy by the record's process, without its ending:
// the picture's file name ("noname" without one), a hash of its path and the
// process id, "cat.pcx-3f2a9c01d4e5b6a7-4242". Readable in a listing, and short
// enough for every file system however long the path.
std::string CopyStem(const CopyRecord& record);

// Whether the process that took the copy still runs.
bool WriterAlive(const CopyRecord& record);
// This process's start, as CopyRecord::started keeps it; 0 when unknown.
std::uint64_t ProcessStart(int pid);

}  // namespace recovery
