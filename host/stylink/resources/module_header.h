// Code module resources (type 1): the module header (abi/module_header.h) in
// front of the image. The resource builder and the tests write them and the
// platform reads them with these functions, so the header's use lives in one
// place, beside the container's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/result.h"

namespace resfile {

// The resource for `image`: the header, then the image.
std::vector<std::uint8_t> WriteModule(std::span<const std::uint8_t> image);

// The image of a module resource. Fails with stylink's kErrBadModule, saying why,
// for a resource shorter than the header, without the "MZ" signature, with
// relocations or an image anywhere but right behind the header, or whose image
// size word is not the low 16 bits of the image's length.
Result<std::span<const std::uint8_t>> ReadModule(std::span<const std::uint8_t> resource);

}  // namespace resfile
