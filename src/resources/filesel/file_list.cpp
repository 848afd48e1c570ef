// The file list: the current directory's subdirectories and matching files.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/dos/directory.h"
#include "host/dos/find.h"
#include "src/platform/lists.h"
#include "src/platform/memory.h"
#include "src/resources/filesel/filesel.h"

namespace {

constexpr int kEntryBytes = 15;  // marker, an 8.3 name of at most 12 characters, NUL
constexpr u8 kDirectoryMarker = 0x01;
constexpr char kItemEnd = '|';
// The list's text is one segment at the most: entries past that stay unlisted.
constexpr u32 kMaxItemsText = 0xffff;
constexpr u32 kMaxEntries = 0xffff;
constexpr u32 kFirstCapacity = 64;

// Calls take(name, isDirectory) for each entry of the current directory that
// filter slot `slot` lists: slot 0 its directories, the others their files; "."
// never.
template <class Take>
void ForEachListed(int slot, Take take) {
    const bool directories = slot == 0;
    u16 found = dos::FindFirst(filesel.filters[slot], directories ? dos::kAttrDirectory : 0);
    for (; found == 0; found = dos::FindNext()) {
        const u8* area = filesel.transferArea;
        const char* name = reinterpret_cast<const char*>(transfer_area::kName.At(area));
        const bool isDirectory = (transfer_area::kAttributes.Get(area) & dos::kAttrDirectory) != 0;
        if (isDirectory == directories && std::strcmp(name, ".") != 0) take(name, isDirectory);
    }
}

int CompareEntries(const void* a, const void* b) { return std::memcmp(a, b, kEntryBytes); }

bool Sorted(const u8* listing, u32 filled) {
    for (u32 i = 1; i < filled; ++i)
        if (CompareEntries(listing + (i - 1) * kEntryBytes, listing + i * kEntryBytes) > 0) return false;
    return true;
}

void* Allocate(u32 bytes) {
    void* block = nullptr;
    u16 error = 0;
    AllocMemory(bytes, &block, &error);
    return error == 0 ? block : nullptr;
}

void Free(void* block) {
    if (block == nullptr) return;
    u16 error = 0;
    FreeMemory(&block, &error);
}

// Room for `filled` + 1 entries (filled < kMaxEntries) in `listing`, which grows
// by doubling; false when far memory has no room.
bool MakeRoom(u8*& listing, u32& capacity, u32 filled) {
    if (filled < capacity) return true;
    const u32 grown = std::min(capacity == 0 ? kFirstCapacity : capacity * 2, kMaxEntries);
    u8* bigger = static_cast<u8*>(Allocate(grown * kEntryBytes));
    if (bigger == nullptr) return false;
    if (listing != nullptr) std::memcpy(bigger, listing, filled * kEntryBytes);
    Free(listing);
    listing = bigger;
    capacity = grown;
    return true;
}

// The listing, sorted, each entry once, from one pass over the directory per
// filter slot. A directory that cannot be listed, or far memory too short for
// it, gives an empty listing.
void BuildListing() {
    FreeListing();
    u8* listing = nullptr;
    u32 capacity = 0, filled = 0;
    bool room = true;
    for (int slot = 0; slot < filesel.filterCount; ++slot) {
        ForEachListed(slot, [&](const char* name, bool isDirectory) {
            if (!room || filled == kMaxEntries) return;
            room = MakeRoom(listing, capacity, filled);
            if (!room) return;
            u8* entry = listing + filled++ * kEntryBytes;
            std::memset(entry, 0, kEntryBytes);
            if (isDirectory) {
                entry[0] = kDirectoryMarker;
                CopyShort(reinterpret_cast<char*>(entry + 1), name);
            } else {
                for (int i = 0; i < kEntryBytes - 1 && name[i] != 0; ++i)
                    entry[i] = static_cast<u8>(std::tolower(static_cast<unsigned char>(name[i])));
            }
        });
    }
    if (!room) {
        Free(listing);
        return;
    }
    // The marker sorts every directory before every file, ".." first of them. The
    // finds report names in the order the host sorts them, which is often the
    // list's already: then there is nothing to sort.
    if (!Sorted(listing, filled)) std::qsort(listing, filled, kEntryBytes, CompareEntries);
    u32 kept = 0;
    for (u32 i = 0; i < filled; ++i) {
        if (kept > 0 && CompareEntries(listing + (kept - 1) * kEntryBytes, listing + i * kEntryBytes) == 0) continue;
        std::memmove(listing + kept++ * kEntryBytes, listing + i * kEntryBytes, kEntryBytes);
    }
    filesel.listing = listing;
    filesel.listed = static_cast<u16>(kept);
}

const char* EntryName(u16 i) {
    const u8* entry = filesel.listing + u32{i} * kEntryBytes;
    return reinterpret_cast<const char*>(entry[0] == kDirectoryMarker ? entry + 1 : entry);
}

}  // namespace

const char* ListedName(u16 index) { return index >= 1 && index <= filesel.listed ? EntryName(index - 1) : nullptr; }

void FreeListing() {
    Free(filesel.listing);
    filesel.listing = nullptr;
    filesel.listed = 0;
}

bool ListedDirectory(u16 index) {
    return index >= 1 && index <= filesel.listed && filesel.listing[u32{index - 1u} * kEntryBytes] == kDirectoryMarker;
}

void FillFileList(const char* reselect) {
    u8* list = ListOf(kFileList);
    BuildListing();
    u32 bytes = 1;
    for (u16 i = 0; i < filesel.listed; ++i) {
        const u32 item = static_cast<u32>(std::strlen(EntryName(i))) + 1;
        if (bytes + item > kMaxItemsText) {
            filesel.listed = i;
            break;
        }
        bytes += item;
    }
    char* text = static_cast<char*>(Allocate(bytes));
    u16 error = 0;
    if (text == nullptr) {
        // Better an empty list than one whose items are not the listing's.
        FreeListing();
        SetListItems(list, "", &error);
    } else {
        char* at = text;
        for (u16 i = 0; i < filesel.listed; ++i) {
            const char* name = EntryName(i);
            const std::size_t length = std::strlen(name);
            std::memcpy(at, name, length);
            at += length;
            *at++ = kItemEnd;
        }
        *at = 0;
        SetListItems(list, text, &error);
        Free(text);
    }
    if (reselect != nullptr && reselect[0] != 0) SelectListItem(list, FindListItem(list, reselect));
    DrawList(list);
}
