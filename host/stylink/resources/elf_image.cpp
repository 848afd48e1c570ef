#include "host/stylink/resources/elf_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "abi/bytes.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

constexpr std::size_t kElfHeaderBytes = 64;
constexpr std::size_t kProgramHeaderBytes = 56;
constexpr std::size_t kSectionHeaderBytes = 64;
constexpr std::uint32_t kNoBits = 8;  // a section that takes no room in the file
// More than any section name table a linker writes; a larger one is refused
// rather than read into memory.
constexpr std::uint64_t kMaxSectionNames = 1u << 20;

std::uint64_t Peek64(const std::uint8_t* p, std::size_t offset) {
    return dos::Peek32(p, offset) | (std::uint64_t{dos::Peek32(p, offset + 4)} << 32);
}

Error NotElf(const char* why) { return Error{stylink::kErrBadResourceFile, std::string("program file: ") + why}; }

}  // namespace

Result<std::uint64_t> ElfImageEnd(const ReadAt& read, std::uint64_t fileBytes) {
    std::array<std::uint8_t, kElfHeaderBytes> h{};
    if (!read(0, h)) return NotElf("too short for an ELF header");
    // 64-bit (class 2), little-endian (data 1).
    if (std::memcmp(h.data(),
                    "\x7f"
                    "ELF",
                    4) != 0 ||
        h[4] != 2 || h[5] != 1)
        return NotElf("not a 64-bit little-endian ELF file");

    const std::uint64_t phoff = Peek64(h.data(), 32);
    const std::uint64_t shoff = Peek64(h.data(), 40);
    const std::uint16_t phentsize = dos::Peek16(h.data(), 54);
    const std::uint16_t phnum = dos::Peek16(h.data(), 56);
    const std::uint16_t shentsize = dos::Peek16(h.data(), 58);
    const std::uint16_t shnum = dos::Peek16(h.data(), 60);

    if (shoff > fileBytes || phoff > fileBytes) return NotElf("headers point past the end of the file");
    std::uint64_t end = kElfHeaderBytes;
    if (shnum != 0) end = std::max(end, shoff + std::uint64_t{shnum} * shentsize);
    if (phnum != 0) {
        if (phentsize < kProgramHeaderBytes) return NotElf("program headers too small");
        end = std::max(end, phoff + std::uint64_t{phnum} * phentsize);
    }
    if (end > fileBytes) return NotElf("headers point past the end of the file");

    std::array<std::uint8_t, kProgramHeaderBytes> ph{};
    for (std::uint16_t i = 0; i < phnum; ++i) {
        if (!read(phoff + std::uint64_t{i} * phentsize, ph)) return NotElf("cannot read a program header");
        const std::uint64_t offset = Peek64(ph.data(), 8);
        const std::uint64_t fileSize = Peek64(ph.data(), 32);
        if (offset > fileBytes || fileSize > fileBytes - offset)
            return NotElf("a segment runs past the end of the file");
        end = std::max(end, offset + fileSize);
    }
    return end;
}

Result<std::optional<Extent>> ElfSection(const ReadAt& read, std::uint64_t fileBytes, std::string_view name) {
    // The image's own checks first: the section header table then lies inside the file.
    if (auto end = ElfImageEnd(read, fileBytes); !end) return end.error();
    std::array<std::uint8_t, kElfHeaderBytes> h{};
    if (!read(0, h)) return NotElf("too short for an ELF header");
    const std::uint64_t shoff = Peek64(h.data(), 40);
    const std::uint16_t shentsize = dos::Peek16(h.data(), 58);
    const std::uint16_t shnum = dos::Peek16(h.data(), 60);
    const std::uint16_t shstrndx = dos::Peek16(h.data(), 62);
    if (shnum == 0) return std::optional<Extent>{};
    if (shentsize < kSectionHeaderBytes || shstrndx >= shnum) return NotElf("bad section headers");

    std::array<std::uint8_t, kSectionHeaderBytes> sh{};
    const auto header = [&](std::uint16_t i) { return read(shoff + std::uint64_t{i} * shentsize, sh); };
    const auto extent = [&sh] { return Extent{Peek64(sh.data(), 24), Peek64(sh.data(), 32)}; };
    if (!header(shstrndx)) return NotElf("cannot read a section header");
    const Extent names = extent();
    if (names.size > kMaxSectionNames || names.offset > fileBytes || names.size > fileBytes - names.offset)
        return NotElf("the section names do not lie inside the file");
    std::vector<std::uint8_t> table(names.size);
    if (!read(names.offset, table)) return NotElf("cannot read the section names");

    for (std::uint16_t i = 0; i < shnum; ++i) {
        if (!header(i)) return NotElf("cannot read a section header");
        const std::uint32_t at = dos::Peek32(sh.data(), 0);
        if (at >= table.size() || dos::Peek32(sh.data(), 4) == kNoBits) continue;
        const auto* text = reinterpret_cast<const char*>(table.data() + at);
        if (std::string_view(text, strnlen(text, table.size() - at)) != name) continue;
        const Extent found = extent();
        if (found.offset > fileBytes || found.size > fileBytes - found.offset)
            return NotElf("a section runs past the end of the file");
        return std::optional<Extent>(found);
    }
    return std::optional<Extent>{};
}

ReadAt ReadFromBytes(std::span<const std::uint8_t> bytes) {
    return [bytes](std::uint64_t offset, std::span<std::uint8_t> into) {
        if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return true;
    };
}

}  // namespace resfile
