// The platform's resource file: opening the program file and finding its
// resources. The operations OpenResourceFile, LoadResource and GetString are
// built on these; other families (fonts, forms, modules) use them to reach the
// bytes of a resource without a far-memory copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "host/result.h"
#include "host/stylink/resources/state.h"

namespace stylink {

// Opens the host file `file` as the resource file: reads its container from the
// end of its ELF image, or, when nothing lies behind the image (a stripped
// program file), from the image's section kContainerSection. On failure no resource file is open afterwards; the code
// is a DOS error number when the file cannot be read (2 not found, 3 path not
// found, 5 access denied) and kErrBadResourceFile when it is no program file with
// a sound container (or with more than 64 MiB behind the image).
Status OpenResourceFileAt(ResourceState& state, const std::filesystem::path& file);

// The bytes of resource `id`, owned by `state` and valid until the next open.
// Fails with kErrNoResourceFile or kErrNoSuchResource.
Result<std::span<const std::uint8_t>> FindResource(const ResourceState& state, std::uint16_t id);

// The copy of resource `id` in far memory, made on the first request and the same
// for every later one: it stays valid for the run and nobody frees it, so asking
// again costs no memory. Fails as FindResource does, or with kErrNoMemory.
Result<std::uint8_t*> LoadResourceCopy(ResourceState& state, std::uint16_t id);

}  // namespace stylink
