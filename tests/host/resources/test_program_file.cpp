// The built program file: its container lies behind the image exactly as the
// resource format lays it out, and holds what the manifest lists, built by the
// builder's compilers.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "abi/bytes.h"
#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "tests/support/files.h"
#include "tools/resbuild/build.h"
#include "tools/resbuild/manifest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The whole file in memory, the offset at which its container header begins, and the number of
// directory entries that header claims.
struct ProgramFile {
    Bytes file;
    std::size_t start = 0;
    std::uint16_t count = 0;
};

// Failure is recorded with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that
// returns a value.
ProgramFile Built() {
    ProgramFile p{test::ReadBytes(VELUMARK_BINARY)};
    const auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(p.file), p.file.size());
    EXPECT_TRUE(end.ok());
    p.start = end.ok() ? end.value() : 0;
    // The count is read when all 16 header bytes are present; otherwise it is 0 and the loops over
    // the entries do nothing.
    p.count = p.start + 16 <= p.file.size() ? dos::Peek16(p.file.data(), p.start + 4) : 0;
    return p;
}

// Directory entries follow the 16-byte header and take 16 bytes each: id at 0, type at 2, size at
// 4, position at 8, a reserved zero at 12. Entry 2, for example, begins 48 bytes after the start.
// Nothing is checked here, so i must be below the count.
const std::uint8_t* Entry(const ProgramFile& p, std::size_t i) { return p.file.data() + p.start + 16 + 16 * i; }

TEST(ProgramFile, TheContainerStartsAtTheImageEndAndItsDataRunsToTheFileEnd) {
    const ProgramFile p = Built();
    ASSERT_GE(p.file.size(), p.start + 16);
    const std::uint8_t* h = p.file.data() + p.start;
    EXPECT_EQ(h[0], 'R');
    EXPECT_EQ(h[1], 'H');
    EXPECT_EQ(dos::Peek16(h, 2), p.count * 16) << "directory size = entries x 16";
    EXPECT_EQ(dos::Peek16(h, 6), 3) << "format word";
    EXPECT_EQ(Bytes(h + 8, h + 16), Bytes(8, 0)) << "reserved";

    // Positions count from the beginning of the file, not of the container. With 27 entries the
    // directory takes 432 bytes, so the first resource is expected at start + 448. Each size then
    // moves the expected position on to the next entry.
    std::size_t position = p.start + 16 + p.count * 16;
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint8_t* e = Entry(p, i);
        EXPECT_EQ(dos::Peek32(e, 8), position) << "entry " << i << " follows the previous without a gap";
        EXPECT_EQ(dos::Peek32(e, 12), 0u) << "entry " << i << " reserved";
        position += dos::Peek32(e, 4);
    }
    EXPECT_EQ(position, p.file.size()) << "the last resource ends at the end of the file";
}

// The resources are built again in this process from the manifest beside the binary and compared
// byte for byte with what the file holds.
TEST(ProgramFile, EveryManifestEntryResolvesToWhatItsCompilerBuilds) {
    const fs::path built = fs::path(VELUMARK_BINARY).parent_path() / "resources" / "manifest.txt";
    const fs::path inputs = fs::path(VELUMARK_SOURCE_DIR) / "src" / "resources";
    auto manifest = resbuild::ReadManifest(built, inputs);
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    auto resources = resbuild::BuildResources(*manifest);
    ASSERT_TRUE(resources.ok()) << resources.error().message;

    const ProgramFile p = Built();
    // Entry i is paired with built resource i below, so the counts have to agree before the loop
    // runs.
    ASSERT_EQ(p.count, manifest->size());
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint8_t* e = Entry(p, i);
        const resfile::Resource& r = resources->resources[i];
        SCOPED_TRACE("resource " + std::to_string(r.id));
        EXPECT_EQ(dos::Peek16(e, 0), r.id) << "in manifest order";
        EXPECT_EQ(dos::Peek16(e, 2), static_cast<std::uint16_t>(r.type));
        // The sizes must match first, since the comparison reads as many bytes from the file as
        // the built resource has.
        ASSERT_EQ(dos::Peek32(e, 4), r.data.size());
        const auto* data = p.file.data() + dos::Peek32(e, 8);
        EXPECT_EQ(Bytes(data, data + r.data.size()), r.data);
    }
}

// The program's 27 resources in directory order, with their types.
TEST(ProgramFile, TheResourcesKeepTheirDirectoryOrderAndTypes) {
    const std::pair<std::uint16_t, std::uint16_t> order[] = {
        {0x8000, 2}, {1001, 2},   {1000, 2},   {0x8001, 5}, {0x800E, 6}, {0x8032, 6}, {0xE890, 6},
        {0xE88E, 3}, {0x8002, 5}, {0x8003, 5}, {0x8004, 4}, {4000, 4},   {4001, 4},   {4002, 4},
        {4003, 4},   {0x8005, 2}, {0x8006, 2}, {0x8007, 2}, {0x8008, 2}, {0x0BBE, 6}, {1008, 1},
        {0x8009, 1}, {0x800A, 2}, {0x800B, 1}, {0x8035, 6}, {0x800C, 2}, {0x800D, 2},
    };
    const ProgramFile p = Built();
    EXPECT_EQ(p.count, std::size(order)) << "all of them, the file-selection module too";
    // The position in the table moves forward and does not go back. The first id, 0x8000, leaves
    // it at 0 and 1001 moves it to 1; if 0x8000 came after 1001, the search would run off the
    // table and be reported as out of order.
    std::size_t next = 0;
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::uint16_t id = dos::Peek16(Entry(p, i), 0);
        while (next < std::size(order) && order[next].first != id) ++next;
        // This must stop the test, because the next line reads the table at this position.
        ASSERT_LT(next, std::size(order)) << "resource " << id << " is out of order or not one of the program's";
        EXPECT_EQ(dos::Peek16(Entry(p, i), 2), order[next].second) << "resource " << id;
    }
}

}  // namespace
