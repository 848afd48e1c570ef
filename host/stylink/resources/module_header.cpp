/*
 * Puts a module header in front of an image and takes it off again. The reader accepts just the
 * layout the writer makes, with no relocations and the image right behind the header, so a change
 * to one side needs the same change in the other.
 */
#include "host/stylink/resources/module_header.h"

#include <algorithm>
#include <string>

#include "abi/module_header.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

Error Bad(std::string why) { return Error{stylink::kErrBadModule, std::move(why)}; }

}  // namespace

std::vector<std::uint8_t> WriteModule(std::span<const std::uint8_t> image) {
    namespace mh = module_header;
    std::vector<std::uint8_t> module(mh::kBytes + image.size(), 0);
    // Keeps the low 16 bits: an image of 70000 bytes is recorded as 4464. ReadModule cuts the real
    // length the same way before comparing.
    const auto size = static_cast<std::uint16_t>(image.size());
    mh::kSignature.Set(module.data(), mh::kMz);
    mh::kRelocationTable.Set(module.data(), mh::kBytes);
    mh::kImageOffset.Set(module.data(), mh::kBytes);
    mh::kMemory.Set(module.data(), size);
    mh::kImageSize.Set(module.data(), size);
    std::copy(image.begin(), image.end(), module.begin() + mh::kBytes);
    return module;
}

Result<std::span<const std::uint8_t>> ReadModule(std::span<const std::uint8_t> resource) {
    namespace mh = module_header;
    if (resource.size() < mh::kBytes) return Bad("shorter than a module header");
    const std::uint8_t* h = resource.data();
    if (mh::kSignature.Get(h) != mh::kMz) return Bad("no MZ signature");
    if (mh::kRelocations.Get(h) != 0 || mh::kImageOffset.Get(h) != mh::kBytes)
        return Bad("relocations or an image offset this loader does not take");
    const auto image = resource.subspan(mh::kBytes);
    if (mh::kImageSize.Get(h) != static_cast<std::uint16_t>(image.size())) return Bad("image size does not match");
    // A view into the resource, not a copy; the caller must keep the resource's bytes while using
    // it.
    return image;
}

}  // namespace resfile
