// The recovery folder from the command line, for a user who wants to see or end
// the copies without starting on the picture: velumark --recover and
// velumark --discard-recovery PICTURE.
#pragma once

#include <cstdio>
#include <filesystem>

namespace recovery {

// One line per copy in `folder`, oldest first, tab-separated: the picture (a
// picture without a name as "NONAME.PCX in FOLDER"), when the copy was taken,
// its size, what it is (recoverable, running, kept, damaged) and its file.
// Returns the exit status: 0.
int ListCopiesCommand(const std::filesystem::path& folder, std::FILE* out);

// Removes the copies of `picture` (a picture's file, or a folder for the pictures
// without a name started there) whose programs have ended, kept and damaged ones
// too, naming each on `out`. Returns the exit status: 0, or 1 with a message on
// `err` when there was none.
int DiscardCopiesCommand(const std::filesystem::path& folder, const std::filesystem::path& picture, std::FILE* out,
                         std::FILE* err);

}  // namespace recovery
