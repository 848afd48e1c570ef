#include "host/stylink/resources/resource_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/dos/errors.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"

namespace stylink {

namespace {

// Far beyond any container the builder writes (the resources must fit far memory
// to be loaded), and small enough that a huge file behind a small image cannot
// make the open exhaust host memory.
constexpr std::uint64_t kMaxContainerBytes = 64u << 20;

// The code is the DOS equivalent of the system error, while the text keeps the host's own wording.
Error CannotRead(const std::filesystem::path& file, int systemError) {
    return Error{dos::ErrorFromErrno(systemError), file.string() + ": " + std::strerror(systemError)};
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, std::span<std::uint8_t> into) {
    // A read that hit the end of the file leaves the stream in a failed state, in which seekg
    // would do nothing and later reads would fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    return static_cast<std::size_t>(in.gcount()) == into.size();
}

}  // namespace

Status OpenResourceFileAt(ResourceState& state, const std::filesystem::path& file) {
    state = ResourceState{};
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return CannotRead(file, errno);
    const std::streamoff size = in.tellg();
    if (size < 0 || std::filesystem::is_directory(file)) return CannotRead(file, EISDIR);
    const auto fileBytes = static_cast<std::uint64_t>(size);

#ifdef __EMSCRIPTEN__
    // The web build's program file is the container alone: the program's code is
    // the page's WebAssembly, and no executable image stands in front of it.
    const resfile::Extent extent{0, fileBytes};
    const std::uint64_t start = 0;
#else
    const auto read = [&in](std::uint64_t offset, std::span<std::uint8_t> into) { return ReadAt(in, offset, into); };
    const auto imageEnd = resfile::ElfImageEnd(read, fileBytes);
    if (!imageEnd) return imageEnd.error();

    // The container behind the image, its positions counted from the file's
    // start; or, when a strip has cut that off, the copy in the image's section,
    // counted from the section's start.
    resfile::Extent extent{imageEnd.value(), fileBytes - imageEnd.value()};
    std::uint64_t start = imageEnd.value();
    if (extent.size == 0) {
        auto section = resfile::ElfSection(read, fileBytes, resfile::kContainerSection);
        if (!section) return section.error();
        if (*section) {
            extent = **section;
            start = 0;
        }
    }
#endif
    if (extent.size > kMaxContainerBytes)
        return Error{kErrBadResourceFile, file.string() + ": far too much behind the program image"};
    std::vector<std::uint8_t> container(extent.size);
    if (!ReadAt(in, extent.offset, container)) return CannotRead(file, EIO);
    auto directory = resfile::ReadDirectory(container, start);
    if (!directory) return directory.error();

    state.open = true;
    state.start = start;
    state.container = std::move(container);
    state.directory = std::move(*directory);
    return Success();
}

Result<std::span<const std::uint8_t>> FindResource(const ResourceState& state, std::uint16_t id) {
    if (!state.open) return Error{kErrNoResourceFile, "no resource file is open"};
    const resfile::Entry* entry = resfile::FindEntry(state.directory, id);
    // Positions are absolute while the container begins at `start`: with start 8640, an entry at
    // 9000 is found at offset 360.
    if (entry == nullptr) return Error{kErrNoSuchResource, "no resource " + std::to_string(id)};
    // ReadDirectory has checked that every entry lies inside the container.
    return std::span<const std::uint8_t>(state.container).subspan(entry->position - state.start, entry->size);
}

Result<std::uint8_t*> LoadResourceCopy(ResourceState& state, std::uint16_t id) {
    if (const auto it = state.loaded.find(id); it != state.loaded.end()) return it->second;
    auto bytes = FindResource(state, id);
    if (!bytes) return bytes.error();
    std::uint16_t error = 0;
    // An empty resource still gets a block of its own, so its pointer is not null.
    const dos::Segment segment =
        dos::AllocMemory(static_cast<std::uint32_t>(std::max<std::size_t>(bytes->size(), 1)), &error);
    if (segment == 0) return Error{kErrNoMemory, "no far memory for resource " + std::to_string(id)};
    std::uint8_t* copy = dos::FarPointer(segment);
    std::copy(bytes->begin(), bytes->end(), copy);
    state.loaded.emplace(id, copy);
    return copy;
}

}  // namespace stylink
