// The platform's resource file: opening program files, sound and damaged, and
// loading resources and strings through the program's binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/errors.h"
#include "host/dos/file_system.h"
#include "host/stylink/errors.h"
#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/string_set.h"
#include "src/platform/memory.h"
#include "src/platform/resources.h"
#include "tests/support/box_buttons.h"
#include "tests/support/files.h"
#include "tests/support/machine.h"
#include "tests/support/run.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a caller opens the path. An existing file is replaced, which lets one path serve several
// cases.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The built program's image, without the container behind it.
Bytes ProgramImage() {
    Bytes file = test::ReadBytes(VELUMARK_BINARY);
    const auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(file), file.size());
    EXPECT_TRUE(end.ok());
    // Cutting at the image's end removes the container. If the end can't be found the result is
    // empty, and the failure has already been recorded.
    file.resize(end.ok() ? end.value() : 0);
    return file;
}

// A program file of our own: the image with a container of three resources, the
// middle one starting at an odd position.
struct SmallProgram {
    Bytes file;
    // Offset of the container's header in the file; the damaging functions below address its
    // fields relative to this.
    std::size_t start = 0;
};

// The start is taken before anything is appended and passed to WriteContainer, because directory
// positions count from the beginning of the file. Header and three entries take 64 bytes, so the
// 3-byte resource lies at start + 64, the 5-byte one at start + 67, and the empty one at start +
// 72, the end of the file.
SmallProgram MakeSmallProgram() {
    SmallProgram p{ProgramImage(), 0};
    p.start = p.file.size();
    const std::vector<resfile::Resource> resources{
        {0x0100, resfile::ResourceType::Raw, {1, 2, 3}},
        {0x0200, resfile::ResourceType::Raw, {4, 5, 6, 7, 8}},
        {0x0300, resfile::ResourceType::Form, {}},
    };
    auto container = resfile::WriteContainer(resources, static_cast<std::uint32_t>(p.start));
    EXPECT_TRUE(container.ok());
    p.file.insert(p.file.end(), container->begin(), container->end());
    return p;
}

// The code starts as 0xFFFF, so a result of 0 means that OpenResourceFile really reported success.
u16 Open(const std::filesystem::path& path) {
    u16 error = 0xFFFF;
    OpenResourceFile(path.c_str(), &error);
    return error;
}

// The expected bytes come straight from the file at each entry's position, independently of how
// LoadResource fetches them.
TEST(ResourceFile, EveryResourceOfTheProgramLoadsAsTheFileHoldsIt) {
    test::TestMachine m;
    ASSERT_EQ(Open(VELUMARK_BINARY), 0);
    const Bytes file = test::ReadBytes(VELUMARK_BINARY);
    const auto& state = m.platform().resources;
    ASSERT_FALSE(state.directory.empty());
    bool odd = false;
    for (const resfile::Entry& e : state.directory) {
        u16 type = 0;
        u16 error = 0xFFFF;
        const auto* bytes = static_cast<const std::uint8_t*>(LoadResource(e.id, &type, &error));
        ASSERT_EQ(error, 0) << "resource " << e.id;
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(type, e.type);
        EXPECT_EQ(0, std::memcmp(bytes, file.data() + e.position, e.size)) << "resource " << e.id;
        // Remembers whether an odd position was met. Without the check after the loop, a change of
        // layout could quietly take that case out of the test.
        odd = odd || e.position % 2 == 1;
    }
    EXPECT_TRUE(odd) << "some resource starts at an odd position";
}

TEST(ResourceFile, LoadedCopiesStayWhenTheFileIsReopenedOrGone) {
    test::TestMachine m;
    test::TempDir dir;
    const auto path = dir.path() / "program";
    const SmallProgram p = MakeSmallProgram();
    WriteFile(path, p.file);
    ASSERT_EQ(Open(path), 0);
    u16 type = 0;
    u16 error = 0;
    // This pointer is read again after the file has been removed and a reopening has failed, so
    // the resource must have been copied into memory that does not depend on the open file.
    const auto* second = static_cast<const std::uint8_t*>(LoadResource(0x0200, &type, &error));
    ASSERT_EQ(error, 0);
    const auto* empty = LoadResource(0x0300, &type, &error);
    EXPECT_EQ(error, 0);
    // Null is how LoadResource signals failure, so a resource of size 0 needs a real address to be
    // told apart from a missing one.
    EXPECT_NE(empty, nullptr) << "an empty resource still has an address";
    EXPECT_EQ(type, 6);

    std::filesystem::remove(path);
    EXPECT_EQ(Open(path), stylink::kErrFileNotFound);
    EXPECT_EQ(Bytes(second, second + 5), (Bytes{4, 5, 6, 7, 8}));
}

// Loaded resources are never freed, so asking again must not cost memory again.
TEST(ResourceFile, LoadingAgainGivesTheSameCopy) {
    test::TestMachine m;
    ASSERT_EQ(Open(VELUMARK_BINARY), 0);
    u16 unused = 0, error = 0;
    const void* first = LoadResource(1001, &unused, &error);
    ASSERT_EQ(error, 0);
    // Measured after the first load, so the one copy is already counted and any growth in the loop
    // would come from repeated loading.
    const std::size_t used = m.machine().Memory().LiveBytes();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(LoadResource(1001, &unused, &error), first);
    EXPECT_EQ(m.machine().Memory().LiveBytes(), used);
    // A different id must give a different address; otherwise the equal pointers above would prove
    // little.
    EXPECT_NE(LoadResource(1000, &unused, &error), first);
}

// The same call fails for two different reasons, so the order matters: first with no file open,
// then with a file open that lacks the id.
TEST(ResourceFile, AMissingIdOrNoOpenFileFailsLoadResource) {
    test::TestMachine m;
    u16 unused = 0;
    u16 error = 0;
    EXPECT_EQ(LoadResource(0x0100, &unused, &error), nullptr);
    EXPECT_EQ(error, stylink::kErrNoResourceFile);

    ASSERT_EQ(Open(VELUMARK_BINARY), 0);
    EXPECT_EQ(LoadResource(0x7777, &unused, &error), nullptr);
    EXPECT_EQ(error, stylink::kErrNoSuchResource);
}

// What strip leaves: the image alone, the container cut off behind it. The copy
// in the image's section gives the same resources.
TEST(ResourceFile, AStrippedProgramFileOpensTheCopyInItsSection) {
    test::TestMachine m;
    test::TempDir dir;
    const Bytes file = test::ReadBytes(VELUMARK_BINARY);
    const Bytes image = ProgramImage();
    // If the image were as long as the file, the "stripped" file would still end in its container
    // and the copy in the section would not be tried.
    ASSERT_LT(image.size(), file.size());
    WriteFile(dir.path() / "stripped", image);
    ASSERT_EQ(Open(VELUMARK_BINARY), 0);
    // A copy of the directory, not a reference, since the next Open replaces the one in the state.
    const std::vector<resfile::Entry> whole = m.platform().resources.directory;
    ASSERT_EQ(Open(dir.path() / "stripped"), 0);
    ASSERT_EQ(m.platform().resources.directory.size(), whole.size());
    for (const resfile::Entry& e : whole) {
        u16 type = 0, error = 0xFFFF;
        const auto* bytes = static_cast<const std::uint8_t*>(LoadResource(e.id, &type, &error));
        ASSERT_EQ(error, 0) << "resource " << e.id;
        EXPECT_EQ(type, e.type);
        // The entry comes from the whole file's directory, so its position is valid in that file
        // and not in the stripped one. The bytes loaded from the section's copy are compared with
        // the original container.
        EXPECT_EQ(0, std::memcmp(bytes, file.data() + e.position, e.size)) << "resource " << e.id;
    }
}

// Each case damages a sound program file; opening it must fail with a code and
// leave no resource file open.
TEST(ResourceFile, DamagedProgramFilesDoNotOpen) {
    // The damage is a plain function pointer; the lambdas below capture nothing and so convert to
    // it.
    struct Case {
        const char* what;
        void (*damage)(SmallProgram&);
    };
    // The sound container has three entries and a directory size of 48, so writing 47 breaks the
    // rule of 16 bytes per entry by a single byte.
    const Case cases[] = {
        {"signature", [](SmallProgram& p) { p.file[p.start + 1] = 'X'; }},
        {"directory size not entries x 16", [](SmallProgram& p) { dos::Poke16(p.file.data(), p.start + 2, 47); }},
        {"directory past the end",
         [](SmallProgram& p) {
             // 0x00FF entries of 16 bytes make 0x0FF0, so size and count still agree with each
             // other. What remains wrong is that 4080 bytes of directory do not fit in a container
             // of 72 bytes.
             dos::Poke16(p.file.data(), p.start + 2, 0x0FF0);
             dos::Poke16(p.file.data(), p.start + 4, 0x00FF);
         }},
        {"cut inside the directory", [](SmallProgram& p) { p.file.resize(p.start + 20); }},
        {"cut inside the header", [](SmallProgram& p) { p.file.resize(p.start + 5); }},
        {"no container, and no section holding one",
         [](SmallProgram& p) {
             // Cutting off the container is not enough, as opening would fall back on the copy in
             // the image's section. The section's name is therefore changed wherever it occurs in
             // the file, so that no section can be found by it.
             p.file.resize(p.start);
             const std::string name = resfile::kContainerSection;
             for (auto at = std::search(p.file.begin(), p.file.end(), name.begin(), name.end()); at != p.file.end();
                  at = std::search(at, p.file.end(), name.begin(), name.end()))
                 *(at + 1) = 'x';
         }},
        {"no container, and the section's copy damaged",
         [](SmallProgram& p) {
             // Here the section can still be found, but the first byte of its copy, part of the
             // container's signature, is overwritten. The fallback has to check its container as
             // strictly as the one behind the image.
             p.file.resize(p.start);
             auto section =
                 resfile::ElfSection(resfile::ReadFromBytes(p.file), p.file.size(), resfile::kContainerSection);
             // Ends this function alone, before the offset of a missing section would be used.
             ASSERT_TRUE(section.ok() && section->has_value());
             p.file[(*section)->offset] = 'X';
         }},
        {"last resource cut short",
         [](SmallProgram& p) {
             // The third resource is empty, so the bytes lost are the last two of the second one:
             // of 4, 5, 6, 7, 8 only the first three remain.
             p.file.pop_back();
             p.file.pop_back();
         }},
        {"position past the end", [](SmallProgram& p) { dos::Poke32(p.file.data(), p.start + 16 + 8, 0xFFFFFFF0u); }},
        {"size past the end", [](SmallProgram& p) { dos::Poke32(p.file.data(), p.start + 16 + 4, 0x10000); }},
        {"position inside the directory",
         [](SmallProgram& p) {
             // This points into the container's own header, ahead of start + 64, where the first
             // data may begin.
             dos::Poke32(p.file.data(), p.start + 16 + 8, static_cast<std::uint32_t>(p.start + 4));
         }},
        {"not an ELF file", [](SmallProgram& p) { p.file[1] = 'X'; }},
    };
    test::TestMachine m;
    test::TempDir dir;
    const auto path = dir.path() / "program";
    const SmallProgram sound = MakeSmallProgram();  // reading the program image once is most of the test's time
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A sound file is opened before each case so that there is something for the failed Open
        // to leave behind.
        ASSERT_EQ(Open(VELUMARK_BINARY), 0);
        // The damage is done to a fresh copy, so the cases do not add up.
        SmallProgram p = sound;
        c.damage(p);
        WriteFile(path, p.file);
        EXPECT_EQ(Open(path), stylink::kErrBadResourceFile);
        u16 unused = 0;
        u16 error = 0;
        // 0x0FA0 is 4000, an id the program's own file does hold. If that file had stayed open,
        // this load would succeed.
        EXPECT_EQ(LoadResource(0x0FA0, &unused, &error), nullptr);
        EXPECT_EQ(error, stylink::kErrNoResourceFile);
    }
}

// The file grows by 100 MiB of zeros, so the last resource no longer ends where the file does, as
// the format requires.
TEST(ResourceFile, AHugeFileBehindTheImageIsRefusedWithoutReadingIt) {
    test::TestMachine m;
    test::TempDir dir;
    const auto path = dir.path() / "program";
    const SmallProgram p = MakeSmallProgram();
    WriteFile(path, p.file);
    std::filesystem::resize_file(path, p.file.size() + (100u << 20));  // sparse
    EXPECT_EQ(Open(path), stylink::kErrBadResourceFile);
}

// The program itself, started from a damaged copy of its file, reports the
// damage at the stage that opens the resources.
TEST(ResourceFile, TheProgramReportsADamagedContainerWhenItOpensItsResources) {
    const Bytes good = test::ReadBytes(VELUMARK_BINARY);
    // In the complete file the container begins where the image ends, so the image's size is the
    // container's offset.
    const std::size_t start = ProgramImage().size();
    const std::pair<const char*, void (*)(Bytes&, std::size_t)> cases[] = {
        {"signature", [](Bytes& f, std::size_t at) { f[at] = 'X'; }},
        {"directory past the end",
         [](Bytes& f, std::size_t at) {
             // 0x0FFF entries of 16 bytes make 0xFFF0, so the two words agree and the case gets
             // past a comparison of size with count.
             dos::Poke16(f.data(), at + 2, 0xFFF0);
             dos::Poke16(f.data(), at + 4, 0x0FFF);
         }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        test::TempDir dir;
        Bytes file = good;
        damage(file, start);
        WriteFile(dir.path() / "velumark", file);
        // A file written through a stream is not executable, and this one has to be started as a
        // program.
        std::filesystem::permissions(dir.path() / "velumark", std::filesystem::perms::owner_all);
        // Script text that taps the second of the two buttons, EXIT; it is appended to the key
        // press below.
        const std::string exit = test::TapBoxButton("CONTINUE", "EXIT", 2, test::BoxFontOf::Builtin);
        const auto r = test::RunVelumark({.script = "key Esc\n" + exit, .binary = dir.path() / "velumark"});
        EXPECT_NE(r.err.find("box \"Error 9101: Opening Resources\" [CONTINUE|EXIT] -> 2"), std::string::npos) << r.err;
        // A process hands back only the low eight bits of its exit status: 9101 is 35 x 256 + 141,
        // so 141 is expected.
        EXPECT_EQ(r.status, 9101 & 0xFF);
    }
}

TEST(ResourceFile, PathsThatNameNoProgramFileFailWithTheirDosError) {
    test::TestMachine m;
    test::TempDir dir;
    EXPECT_EQ(Open(dir.path() / "missing"), stylink::kErrFileNotFound);
    // The path exists but names a directory, for which the DOS code is 5, access denied.
    EXPECT_EQ(Open(dir.path()), 5);
    u16 error = 0;
    // A null path is reported like a missing file and does not crash.
    OpenResourceFile(nullptr, &error);
    EXPECT_EQ(error, stylink::kErrFileNotFound);
}

TEST(ResourceFile, APathThatIsNotAHostPathIsADosPath) {
    test::TempDir dir;
    WriteFile(dir.path() / "program", MakeSmallProgram().file);
    std::filesystem::create_directory(dir.path() / "sub");
    // C: stands for the temporary directory, and relative paths start in its subdirectory "sub".
    // That is why "..\program" reaches the file one level up.
    dos::FileSystem files(dos::DriveMap{{{'C', dir.path()}}, dir.path() / "stylink", dir.path() / "sub"});
    test::TestMachine m;
    // The file is called "program" on the host, so the upper-case paths also show that case is
    // ignored. The failures are told apart: a missing file, a missing directory on the way to it,
    // and a directory where a file is wanted.
    const std::pair<const char*, u16> cases[] = {
        {"C:\\PROGRAM", 0},
        {"..\\program", 0},
        {"\\SUB\\..\\PROGRAM", 0},
        {"C:\\MISSING", stylink::kErrFileNotFound},
        {"C:\\NODIR\\PROGRAM", dos::kErrPathNotFound},
        {"C:\\SUB", dos::kErrAccessDenied},
    };
    for (const auto& [path, code] : cases) {
        u16 error = 0xFFFF;
        OpenResourceFile(path, &error);
        EXPECT_EQ(error, code) << path;
    }
}

TEST(ResourceFile, ThePrinterStringsEndWithCancel) {
    test::TestMachine m;
    ASSERT_EQ(Open(VELUMARK_BINARY), 0);
    u16 unused = 0;
    u16 error = 0;
    const void* set = LoadResource(0xE88E, &unused, &error);
    ASSERT_EQ(error, 0);
    const char* expected[] = {
        "Out of paper", "Printer not selected", "Timeout", "Printer not connected", "Printer not ready", "Continue",
        "Cancel"};
    // Strings are numbered from 1, so string i is compared with element i - 1. The reported length
    // leaves out the terminating NUL.
    for (u16 i = 1; i <= 7; ++i) {
        u16 length = 0;
        const char* text = GetString(set, i, &length, &error);
        ASSERT_EQ(error, 0) << i;
        EXPECT_STREQ(text, expected[i - 1]);
        EXPECT_EQ(length, std::strlen(expected[i - 1]));
    }
    // Just below the range, just above it, and the largest index a u16 can hold.
    for (u16 index : {u16{0}, u16{8}, u16{0xFFFF}}) {
        u16 length = 0;
        EXPECT_EQ(GetString(set, index, &length, &error), nullptr) << index;
        EXPECT_NE(error, 0);
    }
}

TEST(ResourceFile, GetStringRefusesWhatIsNoSoundStringSet) {
    test::TestMachine m;
    u16 error = 0;
    u16 unused = 0;
    void* block = nullptr;
    // GetString accepts sets in far memory, as the last checks here show, so the set is placed in
    // an allocated block and not in a local array.
    AllocMemory(64, &block, &error);
    auto* bytes = static_cast<std::uint8_t*>(block);
    const std::string strings[] = {"one", "two"};
    auto set = resfile::WriteStringSet(strings);
    ASSERT_TRUE(set.ok());
    std::memcpy(bytes, set->data(), set->size());
    // The undamaged set has to work first; otherwise the refusals below could have another cause.
    EXPECT_STREQ(GetString(bytes, 2, &unused, &error), "two");

    struct Case {
        const char* what;
        void (*damage)(std::uint8_t*);
    };
    // Word 18 tells where string 2 begins and word 20 where it ends, both counted from the start
    // of the set. A beginning of 2 would lie before the offsets themselves. The byte just before
    // the end is the string's NUL, which the last case overwrites.
    const Case cases[] = {
        {"signature", [](std::uint8_t* s) { s[0] = 's'; }},
        {"offsets out of order", [](std::uint8_t* s) { dos::Poke16(s, 18, 2); }},
        {"no NUL in the slot", [](std::uint8_t* s) { s[dos::Peek16(s, 20) - 1] = 'x'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage is done in place, so the sound set is copied back before each case.
        std::memcpy(bytes, set->data(), set->size());
        c.damage(bytes);
        EXPECT_EQ(GetString(bytes, 2, &unused, &error), nullptr);
        EXPECT_EQ(error, stylink::kErrInvalidData);
    }
    // A set at the very end of far memory whose offsets reach beyond it.
    auto* last = m.machine().Memory().Base() + dos::kArenaBytes - set->size();
    std::memcpy(last, set->data(), set->size());
    // The set's last byte is the last byte of far memory, and the set is small enough for the
    // 64-byte block above. An end at 256 therefore lies outside, and GetString must notice this
    // before it looks for the NUL there.
    dos::Poke16(last, 20, 0x0100);
    EXPECT_EQ(GetString(last, 2, &unused, &error), nullptr) << "past the end of far memory";
    int host = 0;
    // A local variable is outside far memory and far smaller than a string set, so the address has
    // to be judged before anything is read through it. The same holds for null.
    EXPECT_EQ(GetString(&host, 1, &unused, &error), nullptr) << "not in far memory";
    EXPECT_EQ(GetString(nullptr, 1, &unused, &error), nullptr);
}

}  // namespace
