// The resource container appended behind the executable image (laid out in
// abi/resource_container.h). The builder writes it and the platform reads it with
// these functions, so the format lives in one place.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/result.h"

namespace resfile {

// What the format word means is not settled; writers write 3 and readers ignore it.
inline constexpr std::uint16_t kFormatWord = 3;

enum class ResourceType : std::uint16_t {
    Module = 1,     // code module: an MZ header and a loadable image
    Font = 2,       // font or cursor: Windows raster font 2.0
    StringSet = 3,  // "SS" string set
    Raw = 4,        // read by the program itself: menus, fill patterns
    Bitmap = 5,     // "BI" bitmap
    Form = 6,       // window or dialog description
};

// One resource to be written.
struct Resource {
    std::uint16_t id = 0;
    ResourceType type = ResourceType::Raw;
    std::vector<std::uint8_t> data;
};

// One directory entry as read back. `position` counts from the start of the file.
struct Entry {
    std::uint16_t id = 0;
    std::uint16_t type = 0;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
};

// The program file's ELF section that holds a second copy of its container, for
// a container starting at byte 0: strip keeps a section of the image, while it
// cuts off what lies behind the image. tools/resbuild/program_file.cmake names it
// too.
inline constexpr char kContainerSection[] = ".velumark.res";

// The container for `resources`, in that order, for a file whose container starts
// at byte `start`. Fails when there are more than 4095 resources (the directory
// size is a 16-bit word), an id repeats, or a position would pass 4 GiB.
Result<std::vector<std::uint8_t>> WriteContainer(std::span<const Resource> resources, std::uint32_t start);

// The directory of the container that starts at byte `start` of a file whose bytes
// from `start` to its end are `tail`. Fails with stylink's kErrBadResourceFile when
// the signature is not "RH", the directory size is not entries x 16, or the
// directory or any resource's data does not lie inside the file behind the
// directory.
Result<std::vector<Entry>> ReadDirectory(std::span<const std::uint8_t> tail, std::uint64_t start);

// The first entry with `id` (ids are unique across types), or nullptr.
const Entry* FindEntry(std::span<const Entry> directory, std::uint16_t id);

}  // namespace resfile
