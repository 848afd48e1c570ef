/*
 * Writes and reads the container: a header, a directory of fixed-size entries, then the resources'
 * data end to end. Positions count from the start of the file, not of the container, so writer and
 * reader are both told where the container starts and must be given the same byte. The reader
 * refuses the whole directory when one entry points outside the data, and lookups by id then work
 * on the list it returns.
 */
#include "host/stylink/resources/container.h"

#include <set>
#include <string>

#include "abi/resource_container.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

// 65535 / 16 gives 4095 entries; their 65520 bytes still fit the 16-bit directory size.
constexpr std::size_t kMaxEntries = 0xFFFF / directory_entry::kBytes;

Error Damaged(std::string why) { return Error{stylink::kErrBadResourceFile, "resource file: " + std::move(why)}; }

}  // namespace

Result<std::vector<std::uint8_t>> WriteContainer(std::span<const Resource> resources, std::uint32_t start) {
    if (resources.size() > kMaxEntries) return Error{stylink::kErrInvalidData, "too many resources for one directory"};
    std::set<std::uint16_t> ids;
    for (const Resource& r : resources)
        if (!ids.insert(r.id).second)
            return Error{stylink::kErrInvalidData, "resource id " + std::to_string(r.id) + " appears twice"};

    namespace ch = container_header;
    namespace de = directory_entry;
    const std::size_t directoryBytes = resources.size() * de::kBytes;
    std::vector<std::uint8_t> out(ch::kBytes + directoryBytes);
    ch::kSignature.Set(out.data(), ch::kRh);
    ch::kDirectoryBytes.Set(out.data(), static_cast<std::uint16_t>(directoryBytes));
    ch::kCount.Set(out.data(), static_cast<std::uint16_t>(resources.size()));
    ch::kFormat.Set(out.data(), kFormatWord);

    // The first resource's data follows the header and the directory. The sum is kept in 64 bits
    // so that the 4 GiB test sees the true value before it is cut to the 32-bit field.
    std::uint64_t position = std::uint64_t{start} + out.size();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        if (position + r.data.size() > 0xFFFFFFFFu)
            return Error{stylink::kErrInvalidData, "resource data would pass 4 GiB"};
        std::uint8_t* entry = out.data() + ch::kBytes + i * de::kBytes;
        de::kId.Set(entry, r.id);
        de::kType.Set(entry, static_cast<std::uint16_t>(r.type));
        de::kSize.Set(entry, static_cast<std::uint32_t>(r.data.size()));
        de::kPosition.Set(entry, static_cast<std::uint32_t>(position));
        position += r.data.size();
    }
    // Must keep the order of the loop above, or the recorded positions would point at other
    // resources' data.
    for (const Resource& r : resources) out.insert(out.end(), r.data.begin(), r.data.end());
    return out;
}

Result<std::vector<Entry>> ReadDirectory(std::span<const std::uint8_t> tail, std::uint64_t start) {
    namespace ch = container_header;
    namespace de = directory_entry;
    if (tail.size() < ch::kBytes) return Damaged("no container behind the program image");
    if (ch::kSignature.Get(tail.data()) != ch::kRh) return Damaged("no \"RH\" signature");
    const std::uint16_t directoryBytes = ch::kDirectoryBytes.Get(tail.data());
    const std::uint16_t count = ch::kCount.Get(tail.data());
    // The product is not cut to 16 bits: a count of 4096 makes 65536, which no directory size word
    // can equal, instead of wrapping to 0.
    if (directoryBytes != std::size_t{count} * de::kBytes)
        return Damaged("directory size does not match its entry count");
    const std::size_t dataStart = ch::kBytes + directoryBytes;
    if (dataStart > tail.size()) return Damaged("directory runs past the end of the file");

    const std::uint64_t end = start + tail.size();
    std::vector<Entry> directory;
    directory.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = tail.data() + ch::kBytes + i * de::kBytes;
        const Entry entry{de::kId.Get(e), de::kType.Get(e), de::kSize.Get(e), de::kPosition.Get(e)};
        // Added in 64 bits, so a position near 4 GiB plus a size cannot wrap to a small number. An
        // empty resource may sit exactly at the end.
        if (entry.position < start + dataStart || std::uint64_t{entry.position} + entry.size > end)
            return Damaged("resource " + std::to_string(entry.id) + " lies outside the resource data");
        directory.push_back(entry);
    }
    return directory;
}

// The result points into the caller's directory and is valid only as long as that storage is.
const Entry* FindEntry(std::span<const Entry> directory, std::uint16_t id) {
    for (const Entry& e : directory)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace resfile
