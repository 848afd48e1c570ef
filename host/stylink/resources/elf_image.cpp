/*
 * Measures an ELF file from its headers and finds a named section in it, without mapping or
 * loading the file. All access goes through a ReadAt callback, so the same code serves a file on
 * disk or bytes in memory. Finding a section first runs the measurement, whose checks put the
 * section header table inside the file, then loads the section name table and compares names one
 * header at a time. Offsets and sizes from the headers are tested against the file size before
 * they are used to read contents.
 */
#include "host/stylink/resources/elf_image.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "abi/field.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

// The fields of the 64-bit little-endian ELF headers read here, where <elf.h>
// lays them out; read as bytes, since the headers come from a file.
template <class Header>
struct Layout {
    static constexpr std::size_t kBytes = sizeof(Header);
};
// Offset and width of each field come from the <elf.h> structs, so the constants below hold no
// hand-counted positions.
template <class Header, class T, std::size_t Offset>
using ElfField = layout::Field<Layout<Header>, T, Offset>;

namespace file {
constexpr ElfField<Elf64_Ehdr, std::uint64_t, offsetof(Elf64_Ehdr, e_phoff)> kProgramHeaders{};
constexpr ElfField<Elf64_Ehdr, std::uint64_t, offsetof(Elf64_Ehdr, e_shoff)> kSectionHeaders{};
constexpr ElfField<Elf64_Ehdr, std::uint16_t, offsetof(Elf64_Ehdr, e_phentsize)> kProgramHeaderSize{};
constexpr ElfField<Elf64_Ehdr, std::uint16_t, offsetof(Elf64_Ehdr, e_phnum)> kProgramHeaderCount{};
constexpr ElfField<Elf64_Ehdr, std::uint16_t, offsetof(Elf64_Ehdr, e_shentsize)> kSectionHeaderSize{};
constexpr ElfField<Elf64_Ehdr, std::uint16_t, offsetof(Elf64_Ehdr, e_shnum)> kSectionHeaderCount{};
constexpr ElfField<Elf64_Ehdr, std::uint16_t, offsetof(Elf64_Ehdr, e_shstrndx)> kSectionNames{};
}  // namespace file

namespace segment {
constexpr ElfField<Elf64_Phdr, std::uint64_t, offsetof(Elf64_Phdr, p_offset)> kOffset{};
// The size in the file, not in memory; a segment with zero-filled data takes less room here than
// once loaded.
constexpr ElfField<Elf64_Phdr, std::uint64_t, offsetof(Elf64_Phdr, p_filesz)> kFileSize{};
}  // namespace segment

namespace section {
// Not the text itself but its byte offset in the section name table.
constexpr ElfField<Elf64_Shdr, std::uint32_t, offsetof(Elf64_Shdr, sh_name)> kName{};
constexpr ElfField<Elf64_Shdr, std::uint32_t, offsetof(Elf64_Shdr, sh_type)> kType{};
constexpr ElfField<Elf64_Shdr, std::uint64_t, offsetof(Elf64_Shdr, sh_offset)> kOffset{};
constexpr ElfField<Elf64_Shdr, std::uint64_t, offsetof(Elf64_Shdr, sh_size)> kSize{};
}  // namespace section

// More than any section name table a linker writes; a larger one is refused
// rather than read into memory.
constexpr std::uint64_t kMaxSectionNames = 1u << 20;

Error NotElf(const char* why) { return Error{stylink::kErrBadResourceFile, std::string("program file: ") + why}; }

}  // namespace

Result<std::uint64_t> ElfImageEnd(const ReadAt& read, std::uint64_t fileBytes) {
    std::array<std::uint8_t, sizeof(Elf64_Ehdr)> h{};
    if (!read(0, h)) return NotElf("too short for an ELF header");
    // 64-bit (class 2), little-endian (data 1).
    if (std::memcmp(h.data(), ELFMAG, SELFMAG) != 0 || h[EI_CLASS] != ELFCLASS64 || h[EI_DATA] != ELFDATA2LSB)
        return NotElf("not a 64-bit little-endian ELF file");

    const std::uint64_t phoff = file::kProgramHeaders.Get(h.data());
    const std::uint64_t shoff = file::kSectionHeaders.Get(h.data());
    const std::uint16_t phentsize = file::kProgramHeaderSize.Get(h.data());
    const std::uint16_t phnum = file::kProgramHeaderCount.Get(h.data());
    const std::uint16_t shentsize = file::kSectionHeaderSize.Get(h.data());
    const std::uint16_t shnum = file::kSectionHeaderCount.Get(h.data());

    // Bounding both offsets first keeps the sums below from wrapping: a table adds at most 65535 *
    // 65535 bytes, while an unchecked offset near 2^64 could come out as a small end.
    if (shoff > fileBytes || phoff > fileBytes) return NotElf("headers point past the end of the file");
    std::uint64_t end = sizeof(Elf64_Ehdr);
    if (shnum != 0) end = std::max(end, shoff + std::uint64_t{shnum} * shentsize);
    if (phnum != 0) {
        // An entry may be larger than the struct, and the loop steps by the recorded size, but a
        // smaller one would make each read run into the next entry.
        if (phentsize < sizeof(Elf64_Phdr)) return NotElf("program headers too small");
        end = std::max(end, phoff + std::uint64_t{phnum} * phentsize);
    }
    if (end > fileBytes) return NotElf("headers point past the end of the file");

    std::array<std::uint8_t, sizeof(Elf64_Phdr)> ph{};
    for (std::uint16_t i = 0; i < phnum; ++i) {
        if (!read(phoff + std::uint64_t{i} * phentsize, ph)) return NotElf("cannot read a program header");
        const std::uint64_t offset = segment::kOffset.Get(ph.data());
        const std::uint64_t fileSize = segment::kFileSize.Get(ph.data());
        // Written as a subtraction because offset + fileSize could wrap: an offset of 2^64 - 1
        // with a size of 2 would give 1 and pass.
        if (offset > fileBytes || fileSize > fileBytes - offset)
            return NotElf("a segment runs past the end of the file");
        // The largest end wins whatever the order of the segments. With a section header table
        // ending at 5000 and the last segment at 4200, the image ends at 5000.
        end = std::max(end, offset + fileSize);
    }
    return end;
}

Result<std::optional<Extent>> ElfSection(const ReadAt& read, std::uint64_t fileBytes, std::string_view name) {
    // The image's own checks first: the section header table then lies inside the file.
    if (auto end = ElfImageEnd(read, fileBytes); !end) return end.error();
    std::array<std::uint8_t, sizeof(Elf64_Ehdr)> h{};
    if (!read(0, h)) return NotElf("too short for an ELF header");
    const std::uint64_t shoff = file::kSectionHeaders.Get(h.data());
    const std::uint16_t shentsize = file::kSectionHeaderSize.Get(h.data());
    const std::uint16_t shnum = file::kSectionHeaderCount.Get(h.data());
    const std::uint16_t shstrndx = file::kSectionNames.Get(h.data());
    // No section headers, as in a file stripped of them, is a plain "not found" and no error.
    if (shnum == 0) return std::optional<Extent>{};
    if (shentsize < sizeof(Elf64_Shdr) || shstrndx >= shnum) return NotElf("bad section headers");

    // One buffer shared by both lambdas: header(i) fills it and extent() decodes whatever was read
    // last. The name table's extent is therefore copied out before the loop reads other headers
    // over it.
    std::array<std::uint8_t, sizeof(Elf64_Shdr)> sh{};
    const auto header = [&](std::uint16_t i) { return read(shoff + std::uint64_t{i} * shentsize, sh); };
    const auto extent = [&sh] { return Extent{section::kOffset.Get(sh.data()), section::kSize.Get(sh.data())}; };
    if (!header(shstrndx)) return NotElf("cannot read a section header");
    const Extent names = extent();
    // The size cap and the bounds are tested before the table is allocated, so a wrong header
    // cannot ask for a huge buffer.
    if (names.size > kMaxSectionNames || names.offset > fileBytes || names.size > fileBytes - names.offset)
        return NotElf("the section names do not lie inside the file");
    std::vector<std::uint8_t> table(names.size);
    if (!read(names.offset, table)) return NotElf("cannot read the section names");

    for (std::uint16_t i = 0; i < shnum; ++i) {
        if (!header(i)) return NotElf("cannot read a section header");
        const std::uint32_t at = section::kName.Get(sh.data());
        // SHT_NOBITS sections such as .bss have no contents in the file, so their offset and size
        // describe nothing that could be read.
        if (at >= table.size() || section::kType.Get(sh.data()) == SHT_NOBITS) continue;
        const auto* text = reinterpret_cast<const char*>(table.data() + at);
        // strnlen stops at the table's end, since the last name may lack its null. Comparing from
        // the offset also handles shared tails: a name 5 bytes into ".rela.text" reads as ".text".
        if (std::string_view(text, strnlen(text, table.size() - at)) != name) continue;
        const Extent found = extent();
        if (found.offset > fileBytes || found.size > fileBytes - found.offset)
            return NotElf("a section runs past the end of the file");
        // The first match is taken; later sections of the same name are not looked at.
        return std::optional<Extent>(found);
    }
    return std::optional<Extent>{};
}

ReadAt ReadFromBytes(std::span<const std::uint8_t> bytes) {
    // The lambda holds the span, not a copy, so the bytes must outlive the ReadAt.
    return [bytes](std::uint64_t offset, std::span<std::uint8_t> into) {
        // The offset is tested first so that the subtraction cannot wrap. On failure `into` is
        // left untouched.
        if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return true;
    };
}

}  // namespace resfile
