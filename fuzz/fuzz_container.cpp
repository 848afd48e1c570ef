// The resource file readers on hostile bytes: the ELF image end, the container
// directory behind it, and the string sets and bitmaps inside. None may read
// outside the bytes or crash; every failure is a Result.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/stylink/resources/bitmap_codec.h"
#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/string_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(bytes), bytes.size());
    // Without an ELF image in front, take the first byte as where the container starts.
    const std::size_t start = end.ok() ? end.value() : (size > 0 ? data[0] % (size + 1) : 0);
    auto directory = resfile::ReadDirectory(bytes.subspan(start), start);
    if (directory.ok())
        for (const resfile::Entry& e : *directory) {
            const auto resource = bytes.subspan(e.position, e.size);
            (void)resfile::DecodeBitmap(resource);
            (void)resfile::StringAt(resource, 1);
        }
    (void)resfile::DecodeBitmap(bytes);
    for (std::uint16_t index = 0; index < 4; ++index) (void)resfile::StringAt(bytes, index);
    return 0;
}
