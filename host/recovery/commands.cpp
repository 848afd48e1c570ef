/*
 * Prints the recovery folder's copies as tab-separated lines, or deletes those of one picture, and
 * returns the exit status. Both commands work on the list from ListCopies. Listing also shows
 * copies without a readable record, while discarding needs the record to know whose copy it is.
 */
#include "host/recovery/commands.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "host/recovery/catalog.h"

namespace recovery {

namespace {

std::string PictureOf(const StoredCopy& copy) {
    if (!copy.record) return "(side file missing or damaged)";
    if (copy.record->unnamed) return "NONAME.PCX in " + copy.record->picture.string();
    return copy.record->picture.string();
}

std::string StateOf(const StoredCopy& copy) {
    // The kind comes first: a copy set aside is shown as such even while the process that wrote it
    // still runs.
    switch (copy.kind) {
        case CopyKind::Kept: return "kept";
        case CopyKind::Damaged: return "damaged";
        case CopyKind::Copy: break;
    }
    if (copy.record && WriterAlive(*copy.record)) return "running (process " + std::to_string(copy.record->pid) + ")";
    return "recoverable";
}

std::string TimeOf(const StoredCopy& copy) {
    // Stays 0 when there is no record and stat fails too, which prints as the start of 1970 UTC in
    // local time.
    std::time_t t = 0;
    if (copy.record) {
        t = copy.record->time;
    } else {
        // The time the copy was written, as the system clock has it.
        struct stat written {};
        if (stat(copy.copy.c_str(), &written) == 0) t = written.st_mtime;
    }
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A picture's path as the copies name it: absolute, without "." or "..".
std::filesystem::path Key(const std::filesystem::path& picture) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(picture, ec);
    // Only the text of the path is tidied, and symbolic links are not followed: "pics/../a.pcx"
    // given in /tmp becomes "/tmp/a.pcx".
    return (ec ? picture : absolute).lexically_normal();
}

}  // namespace

int ListCopiesCommand(const std::filesystem::path& folder, std::FILE* out) {
    // An empty path stands for having no folder; the message then leaves out the " in " part.
    const auto copies = folder.empty() ? std::vector<StoredCopy>{} : ListCopies(folder);
    if (copies.empty()) std::fprintf(out, "no recovery copies%s%s\n", folder.empty() ? "" : " in ", folder.c_str());
    for (const auto& copy : copies)
        std::fprintf(out, "%s\t%s\t%ju bytes\t%s\t%s\n", PictureOf(copy).c_str(), TimeOf(copy).c_str(), copy.size,
                     StateOf(copy).c_str(), copy.copy.c_str());
    return 0;
}

int DiscardCopiesCommand(const std::filesystem::path& folder, const std::filesystem::path& picture, std::FILE* out,
                         std::FILE* err) {
    std::error_code ec;
    // A directory stands for the unnamed pictures in it, whose records hold the folder as their
    // picture.
    const bool unnamed = std::filesystem::is_directory(picture, ec);
    const auto key = Key(picture);
    int removed = 0;
    if (!folder.empty())
        for (const auto& copy : ListCopies(folder)) {
            // The kind is not looked at, so kept and damaged copies go too. Copies whose writer
            // still runs stay.
            if (!copy.record || !IsOf(*copy.record, key, unnamed) || WriterAlive(*copy.record)) continue;
            Remove(copy);
            std::fprintf(out, "removed %s\n", copy.copy.c_str());
            ++removed;
        }
    // Nothing to remove counts as a failure, also when the picture's only copies belong to running
    // processes.
    if (removed > 0) return 0;
    std::fprintf(err, "velumark: no recovery copies of %s\n", key.c_str());
    return 1;
}

}  // namespace recovery
