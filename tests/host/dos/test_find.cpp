// Find first and next: wildcards, attributes, ".." below a root, the transfer area.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "abi/bytes.h"
#include "host/dos/directories.h"
#include "host/dos/directory.h"
#include "host/dos/errors.h"
#include "host/dos/find.h"
#include "host/dos/ioctl.h"
#include "tests/support/drives.h"

namespace {

struct Found {
    std::string name;
    std::uint8_t attributes;
    std::uint32_t size;
    friend bool operator==(const Found&, const Found&) = default;
};

std::vector<Found> FindAll(const char* pattern, std::uint16_t attributes, std::uint16_t* first = nullptr) {
    std::array<std::uint8_t, transfer_area::kBytes> area{};
    dos::SetTransferArea(area.data());
    std::vector<Found> found;
    std::uint16_t e = dos::FindFirst(pattern, attributes);
    if (first != nullptr) *first = e;
    for (; e == 0; e = dos::FindNext())
        found.push_back({reinterpret_cast<const char*>(transfer_area::kName.At(area.data())),
                         transfer_area::kAttributes.Get(area.data()), transfer_area::kSize.Get(area.data())});
    if (!found.empty()) {
        EXPECT_EQ(e, dos::kErrNoMoreFiles);
    }
    return found;
}

TEST(DosFind, WildcardsAndAttributesChooseTheEntries) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "cat.pcx", "12345");
    test::WriteFile(drives.c() / "pics" / "my long picture.pcx", "1");
    test::WriteFile(drives.c() / "pics" / "notes.txt", "");
    test::WriteFile(drives.c() / "pics" / ".secret.pcx", "");
    test::WriteFile(drives.c() / "pics" / "old" / "dog.pcx", "");
    chmod((drives.c() / "pics" / "notes.txt").c_str(), 0444);

    const std::uint8_t file = dos::kAttrArchive;
    EXPECT_EQ(FindAll("C:\\PICS\\*.PCX", 0), (std::vector<Found>{{"CAT.PCX", file, 5}, {"MYLONG~1.PCX", file, 1}}));
    EXPECT_EQ(FindAll("C:\\PICS\\*.*", dos::kAttrDirectory | dos::kAttrHidden),
              (std::vector<Found>{{".", dos::kAttrDirectory, 0},
                                  {"..", dos::kAttrDirectory, 0},
                                  {"SECRET~1.PCX", file | dos::kAttrHidden, 0},
                                  {"CAT.PCX", file, 5},
                                  {"MYLONG~1.PCX", file, 1},
                                  {"NOTES.TXT", file | dos::kAttrReadOnly, 0},
                                  {"OLD", dos::kAttrDirectory, 0}}));
    ASSERT_EQ(dos::ChangeDirectory("\\PICS\\OLD"), 0);
    EXPECT_EQ(FindAll("*.pcx", 0), (std::vector<Found>{{"DOG.PCX", file, 0}})) << "relative to the current directory";
    EXPECT_EQ(FindAll("C:D*.*", 0), (std::vector<Found>{{"DOG.PCX", file, 0}}));

    std::uint16_t first = 0;
    EXPECT_TRUE(FindAll("C:\\PICS\\*.BMP", 0, &first).empty());
    EXPECT_EQ(first, dos::kErrNoMoreFiles);
    FindAll("C:\\NONE\\*.*", 0, &first);
    EXPECT_EQ(first, dos::kErrPathNotFound);
}

// A listing tells most kinds by itself; what it does not tell is read when an
// entry is reported, so a report shows the entry as it is then.
TEST(DosFind, EachKindIsReportedWithItsSizeDateAndTime) {
    test::TestDrives drives;
    const auto dir = drives.c() / "kinds";
    test::WriteFile(dir / "file.pcx", "123");
    test::WriteFile(dir / "grows.pcx", "1");
    test::WriteFile(dir / "goes.pcx", "12");
    std::filesystem::create_directories(dir / "locked");
    chmod((dir / "locked").c_str(), 0555);
    std::filesystem::create_symlink("file.pcx", dir / "link.pcx");
    std::filesystem::create_directory_symlink("locked", dir / "linkdir");
    std::filesystem::create_symlink("missing.pcx", dir / "dangles.pcx");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    // 1 March 2001, 13:14:16 local time.
    std::tm when{.tm_sec = 16, .tm_min = 14, .tm_hour = 13, .tm_mday = 1, .tm_mon = 2, .tm_year = 101, .tm_isdst = -1};
    const timespec stamp{std::mktime(&when), 0}, stamps[2] = {stamp, stamp};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "file.pcx").c_str(), stamps, 0), 0);

    std::array<std::uint8_t, transfer_area::kBytes> area{};
    dos::SetTransferArea(area.data());
    std::vector<Found> found;
    for (std::uint16_t e = dos::FindFirst("C:\\KINDS\\*.*", dos::kAttrDirectory | dos::kAttrSystem); e == 0;
         e = dos::FindNext()) {
        const std::string name = reinterpret_cast<const char*>(transfer_area::kName.At(area.data()));
        if (name == "FILE.PCX") {
            EXPECT_EQ(transfer_area::kDate.Get(area.data()), (21 << 9) | (3 << 5) | 1);
            EXPECT_EQ(transfer_area::kTime.Get(area.data()), (13 << 11) | (14 << 5) | 8);
            // Changed after the search began and before their reports.
            std::filesystem::remove(dir / "goes.pcx");
            test::WriteFile(dir / "grows.pcx", "12345");
        }
        found.push_back({name, transfer_area::kAttributes.Get(area.data()), transfer_area::kSize.Get(area.data())});
    }
    const std::uint8_t file = dos::kAttrArchive, device = dos::kAttrSystem | dos::kAttrDevice;
    EXPECT_EQ(found, (std::vector<Found>{{".", dos::kAttrDirectory, 0},
                                         {"..", dos::kAttrDirectory, 0},
                                         {"FILE.PCX", file, 3},
                                         {"GOES.PCX", file, 0},
                                         {"GROWS.PCX", file, 5},
                                         {"LINK.PCX", file, 3},
                                         {"LINKDIR", dos::kAttrDirectory | dos::kAttrReadOnly, 0},
                                         {"LOCKED", dos::kAttrDirectory | dos::kAttrReadOnly, 0},
                                         {"PIPE", device, 0}}));
}

TEST(DosFind, TheRootListsItsMountsAndNoDots) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.data() / "fonts");
    test::WriteFile(drives.c() / "a.pcx", "");
    std::set<std::string> names;
    for (const auto& f : FindAll("C:\\*.*", dos::kAttrDirectory)) names.insert(f.name);
    EXPECT_EQ(names, (std::set<std::string>{"A.PCX", "STYLINK"}));
}

TEST(DosFind, SearchesInterleave) {
    test::TestDrives drives;
    for (const char* n : {"a1", "a2", "b1", "b2"}) test::WriteFile(drives.c() / n, "");
    std::array<std::uint8_t, transfer_area::kBytes> a{}, b{};
    const auto name = [](const auto& area) {
        return std::string(reinterpret_cast<const char*>(transfer_area::kName.At(area.data())));
    };
    dos::SetTransferArea(a.data());
    ASSERT_EQ(dos::FindFirst("A*", 0), 0);
    dos::SetTransferArea(b.data());
    ASSERT_EQ(dos::FindFirst("B*", 0), 0);
    dos::SetTransferArea(a.data());
    ASSERT_EQ(dos::FindNext(), 0);
    EXPECT_EQ(name(a), "A2");
    dos::SetTransferArea(b.data());
    ASSERT_EQ(dos::FindNext(), 0);
    EXPECT_EQ(name(b), "B2");
    EXPECT_EQ(dos::FindNext(), dos::kErrNoMoreFiles);
    EXPECT_EQ(dos::FindNext(), dos::kErrNoMoreFiles) << "an ended search stays ended";
}

TEST(DosIoctl, EveryDriveIsAFixedDiskOfItsOwn) {
    test::TestDrives drives;
    std::uint8_t logical = 0xFF;
    EXPECT_EQ(dos::GetLogicalDriveMap(3, &logical), 0);
    EXPECT_EQ(logical, 0);
    EXPECT_EQ(dos::SetLogicalDriveMap(4), 0);
    std::array<std::uint8_t, device_parameters::kBytes> block{};
    EXPECT_EQ(dos::GetDeviceParameters(0, block.data()), 0);
    EXPECT_EQ(block[1], 5);
    EXPECT_EQ(dos::Peek16(block.data(), 7), 512);
    for (std::uint8_t drive : {1, 2, 5, 26, 27}) {
        EXPECT_EQ(dos::GetDeviceParameters(drive, block.data()), dos::kErrInvalidDrive) << int{drive};
        EXPECT_EQ(dos::GetLogicalDriveMap(drive, &logical), dos::kErrInvalidDrive) << int{drive};
    }
}

}  // namespace
