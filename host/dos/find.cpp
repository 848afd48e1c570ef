#include "host/dos/find.h"

#include <cstring>
#include <string_view>

#include "abi/bytes.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/dos/paths.h"
#include "host/dos/short_name.h"

namespace dos {

namespace {

// DOS keeps no record of searches that a program abandons; this bounds how many
// stay remembered.
constexpr std::size_t kMaxSearches = 64;

std::uint16_t Report(FileSystem& fs, std::uint32_t id) {
    Search& s = *fs.searches.at(id);
    std::uint8_t* area = fs.transferArea;
    if (s.next >= s.matches.size()) {
        fs.searches.erase(id);
        transfer_area::kSearch.Set(area, 0);
        return kErrNoMoreFiles;
    }
    DirEntry& e = s.matches[s.next++];
    s.directory.Detail(e);
    namespace ta = transfer_area;
    ta::kSearch.Set(area, id);
    ta::kAttributes.Set(area, e.attributes);
    ta::kTime.Set(area, e.time);
    ta::kDate.Set(area, e.date);
    ta::kSize.Set(area, e.size);
    // The name keeps its terminator even where a longer one would not fit.
    std::memset(ta::kName.At(area), 0, ta::kName.kWidth);
    std::memcpy(ta::kName.At(area), e.dosName.data(), std::min(e.dosName.size(), ta::kName.kWidth - 1));
    return 0;
}

}  // namespace

void SetTransferArea(std::uint8_t* area) { Files().transferArea = area; }
std::uint8_t* GetTransferArea() { return Files().transferArea; }

std::uint16_t FindFirst(const char* pattern, std::uint16_t attributes) {
    FileSystem& fs = Files();
    if (fs.transferArea == nullptr) return kErrInvalidFunction;
    std::string_view text = pattern;
    const auto cut = text.find_last_of("\\/:");
    const std::string_view names = cut == std::string_view::npos ? text : text.substr(cut + 1);
    const std::string directory(cut == std::string_view::npos ? std::string_view(".") : text.substr(0, cut + 1));
    if (names.empty()) return kErrNoMoreFiles;

    auto where = ResolvePath(directory);
    if (!where) return where.error().code;
    auto listed = ListDosDirectory(where->path);
    if (!listed) return kErrPathNotFound;

    auto search = std::make_unique<Search>(where->host);
    constexpr std::uint8_t kAsked = kAttrHidden | kAttrSystem | kAttrDirectory;
    const auto wanted = [&](const DirEntry& e) {
        return (e.attributes & kAsked & ~attributes) == 0 && MatchesPattern(e.dosName, names);
    };
    if (!where->path.names.empty() && (attributes & kAttrDirectory) != 0) {
        for (const char* dots : {".", ".."}) {
            const DirEntry e{.dosName = dots, .attributes = kAttrDirectory};
            if (MatchesPattern(e.dosName, names)) search->matches.push_back(e);
        }
    }
    for (const auto& e : listed.value())
        if (wanted(e)) search->matches.push_back(e);
    if (search->matches.empty()) return kErrNoMoreFiles;

    while (fs.searches.size() >= kMaxSearches) fs.searches.erase(fs.searches.begin());
    const std::uint32_t id = fs.nextSearch++;
    fs.searches[id] = std::move(search);
    return Report(fs, id);
}

std::uint16_t FindNext() {
    FileSystem& fs = Files();
    if (fs.transferArea == nullptr) return kErrInvalidFunction;
    const std::uint32_t id = transfer_area::kSearch.Get(fs.transferArea);
    if (!fs.searches.contains(id)) return kErrNoMoreFiles;
    return Report(fs, id);
}

}  // namespace dos
