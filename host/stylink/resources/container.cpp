#include "host/stylink/resources/container.h"

#include <set>
#include <string>

#include "abi/bytes.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

constexpr std::size_t kMaxEntries = 0xFFFF / kEntryBytes;

Error Damaged(std::string why) { return Error{stylink::kErrBadResourceFile, "resource file: " + std::move(why)}; }

}  // namespace

Result<std::vector<std::uint8_t>> WriteContainer(std::span<const Resource> resources, std::uint32_t start) {
    if (resources.size() > kMaxEntries) return Error{stylink::kErrInvalidData, "too many resources for one directory"};
    std::set<std::uint16_t> ids;
    for (const Resource& r : resources)
        if (!ids.insert(r.id).second)
            return Error{stylink::kErrInvalidData, "resource id " + std::to_string(r.id) + " appears twice"};

    const std::size_t directoryBytes = resources.size() * kEntryBytes;
    std::vector<std::uint8_t> out(kHeaderBytes + directoryBytes);
    out[0] = 'R';
    out[1] = 'H';
    dos::Poke16(out.data(), 2, static_cast<std::uint16_t>(directoryBytes));
    dos::Poke16(out.data(), 4, static_cast<std::uint16_t>(resources.size()));
    dos::Poke16(out.data(), 6, kFormatWord);

    std::uint64_t position = std::uint64_t{start} + out.size();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        if (position + r.data.size() > 0xFFFFFFFFu)
            return Error{stylink::kErrInvalidData, "resource data would pass 4 GiB"};
        std::uint8_t* entry = out.data() + kHeaderBytes + i * kEntryBytes;
        dos::Poke16(entry, 0, r.id);
        dos::Poke16(entry, 2, static_cast<std::uint16_t>(r.type));
        dos::Poke32(entry, 4, static_cast<std::uint32_t>(r.data.size()));
        dos::Poke32(entry, 8, static_cast<std::uint32_t>(position));
        position += r.data.size();
    }
    for (const Resource& r : resources) out.insert(out.end(), r.data.begin(), r.data.end());
    return out;
}

Result<std::vector<Entry>> ReadDirectory(std::span<const std::uint8_t> tail, std::uint64_t start) {
    if (tail.size() < kHeaderBytes) return Damaged("no container behind the program image");
    if (tail[0] != 'R' || tail[1] != 'H') return Damaged("no \"RH\" signature");
    const std::uint16_t directoryBytes = dos::Peek16(tail.data(), 2);
    const std::uint16_t count = dos::Peek16(tail.data(), 4);
    if (directoryBytes != std::size_t{count} * kEntryBytes)
        return Damaged("directory size does not match its entry count");
    const std::size_t dataStart = kHeaderBytes + directoryBytes;
    if (dataStart > tail.size()) return Damaged("directory runs past the end of the file");

    const std::uint64_t end = start + tail.size();
    std::vector<Entry> directory;
    directory.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = tail.data() + kHeaderBytes + i * kEntryBytes;
        const Entry entry{dos::Peek16(e, 0), dos::Peek16(e, 2), dos::Peek32(e, 4), dos::Peek32(e, 8)};
        if (entry.position < start + dataStart || std::uint64_t{entry.position} + entry.size > end)
            return Damaged("resource " + std::to_string(entry.id) + " lies outside the resource data");
        directory.push_back(entry);
    }
    return directory;
}

const Entry* FindEntry(std::span<const Entry> directory, std::uint16_t id) {
    for (const Entry& e : directory)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace resfile
