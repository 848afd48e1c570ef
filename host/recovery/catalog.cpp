/*
 * Finds recovery copies by file name and side record, and picks, renames or deletes them.
 * ListCopies reads the folder afresh at each call and sorts what it finds; CopyToOffer filters
 * that list for one picture, relying on its order. SetAside and Remove then act on an entry of
 * such a list, using the paths it carries.
 */
#include "host/recovery/catalog.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace recovery {

namespace {

constexpr std::string_view kSideEnding = ".info";

std::string_view KindEnding(CopyKind kind) {
    switch (kind) {
        case CopyKind::Kept: return ".kept";
        case CopyKind::Damaged: return ".damaged";
        case CopyKind::Copy: break;
    }
    return "";
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::optional<CopyRecord> ReadRecord(const std::filesystem::path& side) {
    std::ifstream in(side, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return ParseRecord(text);
}

// In seconds, like a record's time; -1 when stat fails, which is older than any time from 1970 on.
std::int64_t ModifiedTime(const std::filesystem::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1;
    return st.st_mtim.tv_sec;
}

}  // namespace

std::vector<StoredCopy> ListCopies(const std::filesystem::path& folder) {
    std::vector<StoredCopy> copies;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range here, hence no copies.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, ".pcx") || name.starts_with(".")) continue;
        StoredCopy copy;
        copy.copy = entry.path();
        std::string stem = name.substr(0, name.size() - 4);
        // The plain kind's ending is empty and would fit every stem, so it is not tried; a stem
        // with neither ending stays CopyKind::Copy.
        for (CopyKind kind : {CopyKind::Kept, CopyKind::Damaged})
            if (EndsWith(stem, KindEnding(kind))) copy.kind = kind;
        // The stem still carries its kind's ending: "a.kept.pcx" goes with "a.kept.info".
        copy.side = folder / (stem + std::string(kSideEnding));
        copy.record = ReadRecord(copy.side);
        copy.size = entry.file_size(ec);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const StoredCopy& a, const StoredCopy& b) {
        // Without a record, the PCX file's own modification time decides its place.
        const auto time = [](const StoredCopy& c) { return c.record ? c.record->time : ModifiedTime(c.copy); };
        return time(a) < time(b);
    });
    return copies;
}

bool IsOf(const CopyRecord& record, const std::filesystem::path& picture, bool unnamed) {
    return record.unnamed == unnamed && record.picture == picture;
}

std::optional<StoredCopy> CopyToOffer(const std::filesystem::path& folder, const std::filesystem::path& picture,
                                      bool unnamed) {
    // With no file to compare against, -1 lets copies of any age through. With a file saved at
    // second 1000, a copy from 999 is passed over and one from 1000 is offered.
    const std::int64_t saved = unnamed ? -1 : ModifiedTime(picture);
    std::optional<StoredCopy> newest;
    for (StoredCopy& copy : ListCopies(folder)) {
        if (copy.kind != CopyKind::Copy || !copy.record || !IsOf(*copy.record, picture, unnamed)) continue;
        // A copy from the same second as the file is offered: a question too many
        // costs less than a picture lost.
        if (copy.record->time < saved || WriterAlive(*copy.record)) continue;
        // The list runs oldest first, so the last copy that passes is the newest.
        newest = std::move(copy);
    }
    return newest;
}

std::filesystem::path SetAside(const StoredCopy& copy, CopyKind kind) {
    const std::filesystem::path folder = copy.copy.parent_path();
    const std::string name = copy.copy.filename().string();
    // The four characters cut are ".pcx", which every name from ListCopies ends with.
    const std::string stem = name.substr(0, name.size() - 4);
    std::error_code ec;
    for (int n = 1; n < 100; ++n) {
        const std::string target = stem + (n > 1 ? "-" + std::to_string(n) : "") + std::string(KindEnding(kind));
        const auto pcx = folder / (target + ".pcx");
        // A rename would replace a file already there, so taken names are passed over:
        // "a.kept.pcx", then "a-2.kept.pcx", up to "a-99.kept.pcx". With all of them taken, the
        // result is the empty path.
        if (std::filesystem::exists(pcx, ec)) continue;
        // The side file first: a copy never stands under a name without its side.
        if (std::filesystem::exists(copy.side, ec)) std::filesystem::rename(copy.side, folder / (target + ".info"), ec);
        std::filesystem::rename(copy.copy, pcx, ec);
        return ec ? std::filesystem::path{} : pcx;
    }
    return {};
}

void Remove(const StoredCopy& copy) {
    // A file that is already gone is no error for remove, so a copy without a side file needs no
    // case of its own.
    std::error_code ec;
    std::filesystem::remove(copy.copy, ec);
    std::filesystem::remove(copy.side, ec);
}

}  // namespace recovery
