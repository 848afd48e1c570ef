#include "host/dos/find.h"

#include <cstring>
#include <string_view>

#include "abi/bytes.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/dos/kept_listing.h"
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
    DirEntry& e = *s.matches[s.next++];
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
    const auto reserved = fs.reserved.find(where->host);
    const std::size_t reservedNames = reserved == fs.reserved.end() ? 0 : reserved->second.size();

    auto search = std::make_unique<Search>(where->host);
    // What the find before this one read, if it is still the directory's listing.
    std::unique_ptr<KeptListing> kept = std::move(fs.kept);
    if (kept != nullptr) search->listing = kept->Take(*where, reservedNames, search->directory);
    if (search->listing == nullptr) {
        // A find that asks for directories lists everything, as the one after it
        // (the same directory's files of one kind, as a rule) would again: the
        // watch that keeps the listing for it begins before the listing is read.
        kept.reset();
        if ((attributes & kAttrDirectory) != 0) kept = std::make_unique<KeptListing>(*where, reservedNames);
        auto listed = ListDosDirectory(where->path);
        if (!listed) return kErrPathNotFound;
        search->listing = std::make_shared<std::vector<DirEntry>>(std::move(listed.value()));
        if (kept != nullptr && kept->Watching()) {
            kept->Keep(search->listing);
            fs.kept = std::move(kept);
        }
    }

    const NamePattern matching(names);
    if (!where->path.names.empty() && (attributes & kAttrDirectory) != 0) {
        for (std::size_t i = 0; i < search->dots.size(); ++i) {
            DirEntry& e = search->dots[i];
            e = DirEntry{.dosName = i == 0 ? "." : "..", .attributes = kAttrDirectory};
            if (matching.Matches(e.dosName)) search->matches.push_back(&e);
        }
    }
    constexpr std::uint8_t kAsked = kAttrHidden | kAttrSystem | kAttrDirectory;
    for (DirEntry& e : *search->listing)
        if ((e.attributes & kAsked & ~attributes) == 0 && matching.Matches(e.dosName)) search->matches.push_back(&e);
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
