// Find first and next: wildcards, attributes, ".." below a root, the transfer area.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// All a find reports of an entry.
struct Reported {
    Found found;
    std::uint16_t time, date;
    friend bool operator==(const Reported&, const Reported&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Reported& r) {
        return out << r.found.name << " " << int{r.found.attributes} << " " << r.found.size << " " << r.date << " "
                   << r.time;
    }
};

// Runs one search to its end. FindNext takes no arguments and goes on from the transfer area set
// last, so each entry has to be copied out before the next call overwrites it. An empty result can
// mean no match or a bad path, and first, when given, receives FindFirst's code to tell them
// apart.
std::vector<Reported> Reports(const char* pattern, std::uint16_t attributes, std::uint16_t* first = nullptr) {
    std::array<std::uint8_t, transfer_area::kBytes> area{};
    dos::SetTransferArea(area.data());
    std::vector<Reported> found;
    std::uint16_t e = dos::FindFirst(pattern, attributes);
    if (first != nullptr) *first = e;
    for (; e == 0; e = dos::FindNext())
        found.push_back({{reinterpret_cast<const char*>(transfer_area::kName.At(area.data())),
                          transfer_area::kAttributes.Get(area.data()), transfer_area::kSize.Get(area.data())},
                         transfer_area::kTime.Get(area.data()),
                         transfer_area::kDate.Get(area.data())});
    // With nothing found, e is still FindFirst's own code, which may rightly be another error such
    // as path not found. Only a search that reported something has to end with no more files.
    if (!found.empty()) {
        EXPECT_EQ(e, dos::kErrNoMoreFiles);
    }
    return found;
}

std::vector<Found> FindAll(const char* pattern, std::uint16_t attributes, std::uint16_t* first = nullptr) {
    std::vector<Found> found;
    for (const auto& r : Reports(pattern, attributes, first)) found.push_back(r.found);
    return found;
}

// Sets the access and the change time alike. A symbolic link gets the stamp itself and its target
// is left as it was. A failed ASSERT returns from this helper only, not from the test that called
// it.
void SetStamp(const std::filesystem::path& path, std::time_t when) {
    const timespec stamps[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), stamps, AT_SYMLINK_NOFOLLOW), 0) << path;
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
    // Attributes of 0 leave out folders and hidden files. The long name loses its spaces, is cut
    // to six letters and gets ~1. The expected order is that of the host names.
    EXPECT_EQ(FindAll("C:\\PICS\\*.PCX", 0), (std::vector<Found>{{"CAT.PCX", file, 5}, {"MYLONG~1.PCX", file, 1}}));
    // Each attribute asked for adds entries to the plain files and filters none out: CAT.PCX still
    // shows. The leading dot makes .secret.pcx hidden, mode 0444 makes NOTES.TXT read-only though
    // the search did not ask for that attribute, and folders report size 0.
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
        // FILE.PCX is reported before GOES.PCX and GROWS.PCX, so both changes made here fall
        // before those two are reported.
        if (name == "FILE.PCX") {
            // The year counts from 1980 in the bits from 9 up, the month sits in bits 5 to 8 and
            // the day in the low five: 2001 gives 21, so 10752 + 96 + 1 = 10849.
            EXPECT_EQ(transfer_area::kDate.Get(area.data()), (21 << 9) | (3 << 5) | 1);
            // Seconds are stored halved to fit five bits: 16 becomes 8, and 26624 + 448 + 8 =
            // 27080.
            EXPECT_EQ(transfer_area::kTime.Get(area.data()), (13 << 11) | (14 << 5) | 8);
            // Changed after the search began and before their reports.
            std::filesystem::remove(dir / "goes.pcx");
            test::WriteFile(dir / "grows.pcx", "12345");
        }
        found.push_back({name, transfer_area::kAttributes.Get(area.data()), transfer_area::kSize.Get(area.data())});
    }
    const std::uint8_t file = dos::kAttrArchive, device = dos::kAttrSystem | dos::kAttrDevice;
    // GOES.PCX keeps its listed name, but its size can no longer be read and shows as 0; GROWS.PCX
    // shows 5 bytes, not the 1 it had at first. Links report what they point to, so LINKDIR is
    // read-only like its target, and the dangling link is left out.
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

// A find that lists a folder's subfolders keeps what it read for the find after
// it (a folder's files of one kind, as a rule). Whatever changed in between, that
// find reports the folder as a fresh one does.
TEST(DosFind, TheFindAfterAListingReportsTheFolderAsItIsThen) {
    const struct {
        const char* change;
        void (*make)(const std::filesystem::path& folder);
        // Checked only for the find that lists folders too. A file put in a subfolder, for one,
        // changes just the stamp of SUB, which a find for *.PCX does not report.
        bool shows;  // in what the find reports
    } cases[] = {
        {"nothing", [](const auto&) {}, false},
        {"a file written", [](const auto& f) { test::WriteFile(f / "a.pcx", "12345"); }, true},
        {"a file's time set", [](const auto& f) { SetStamp(f / "b.pcx", 1'100'000'000); }, true},
        {"a file made read-only", [](const auto& f) { chmod((f / "b.pcx").c_str(), 0444); }, true},
        {"a file added", [](const auto& f) { test::WriteFile(f / "d.pcx", "4"); }, true},
        {"a file removed", [](const auto& f) { std::filesystem::remove(f / "a.pcx"); }, true},
        {"a file renamed", [](const auto& f) { std::filesystem::rename(f / "a.pcx", f / "e.pcx"); }, true},
        {"a file written through its name in another folder",
         [](const auto& f) { test::WriteFile(f.parent_path() / "other" / "c.pcx", "4444"); }, true},
        {"a link's target written", [](const auto& f) { test::WriteFile(f.parent_path() / "target.pcx", "55"); }, true},
        {"a file put in a subfolder", [](const auto& f) { test::WriteFile(f / "sub" / "new.pcx", ""); }, true},
        {"the folder put aside and another made in its place",
         [](const auto& f) {
             // The new folder has the old path but other contents, so a reading kept by path alone
             // would report the files that are now under "old".
             std::filesystem::rename(f, f.parent_path() / "old");
             test::WriteFile(f / "a.pcx", "1");
             std::filesystem::create_symlink("../target.pcx", f / "link.pcx");
         },
         true},
        {"the folder above put aside and another made in its place",
         [](const auto& f) {
             std::filesystem::rename(f.parent_path(), f.parent_path().parent_path() / "old");
             test::WriteFile(f / "a.pcx", "1");
             test::WriteFile(f.parent_path() / "target.pcx", "5");
             std::filesystem::create_symlink("../target.pcx", f / "link.pcx");
         },
         true},
    };
    // The second find as the first, and for the files of one kind, as a file
    // dialog lists them after the subfolders.
    const struct {
        const char* pattern;
        std::uint16_t attributes;
    } seconds[] = {{"C:\\P\\F\\*.*", dos::kAttrDirectory}, {"C:\\P\\F\\*.PCX", 0}};
    for (const auto& c : cases) {
        for (const auto& second : seconds) {
            SCOPED_TRACE(std::string(c.change) + ", then " + second.pattern);
            test::TestDrives drives;
            const auto folder = drives.c() / "p" / "f";
            test::WriteFile(folder / "a.pcx", "1");
            test::WriteFile(folder / "b.pcx", "22");
            test::WriteFile(folder / "c.pcx", "333");
            test::WriteFile(folder / "note.txt", "");
            std::filesystem::create_directories(folder.parent_path() / "other");
            // One file with two names: writing it through the other name changes its size and time
            // without touching the folder that is searched.
            std::filesystem::create_hard_link(folder / "c.pcx", folder.parent_path() / "other" / "c.pcx");
            test::WriteFile(folder.parent_path() / "target.pcx", "5");
            std::filesystem::create_symlink("../target.pcx", folder / "link.pcx");
            std::filesystem::create_directories(folder / "sub");
            // Long ago, so that any change shows in the stamps.
            for (const char* name : {"a.pcx", "b.pcx", "c.pcx", "note.txt", "link.pcx", "sub", "../target.pcx"})
                SetStamp(folder / name, 1'000'000'000);

            // A find elsewhere first reads the folder anew.
            const auto fresh = [&] {
                Reports("C:\\*.*", 0);
                return Reports(second.pattern, second.attributes);
            };
            const auto before = fresh();
            // Makes the listing below read the folder itself, not reuse what fresh() just read.
            Reports("C:\\*.*", 0);
            Reports("C:\\P\\F\\*.*", dos::kAttrDirectory);
            c.make(folder);
            // No other search may come between the listing and this find, or what the listing kept
            // would not be put to the test. For the same reason fresh() runs again only after this
            // result is held.
            const auto after = Reports(second.pattern, second.attributes);
            EXPECT_EQ(after, fresh());
            if (second.attributes != 0) {
                // Without this, a case whose change had no effect would pass with nothing tested.
                EXPECT_EQ(after != before, c.shows);
            }
        }
    }
}

// A stamp is the local time of the host file's last change, whatever the zone's
// rules: offsets of half an hour, clock changes by an hour or by half of one, and
// leap seconds where the zone counts them.
TEST(DosFind, StampsAreTheLocalTimeOfTheHostsThroughTheYearsAndClockChanges) {
    test::TestDrives drives;
    const auto file = drives.c() / "stamped.pcx";
    test::WriteFile(file, "");
    const char* const previous = std::getenv("TZ");
    // Copied because setenv may overwrite the text getenv pointed to. The pointer itself is kept
    // to tell an unset variable from an empty one at the end.
    const std::string kept = previous != nullptr ? previous : "";
    // POSIX offsets count westward, so -10:30 is ten and a half hours ahead of UTC. Summer time
    // there adds only half an hour, and the third zone never changes its clock.
    std::vector<std::string> zones = {"CET-1CEST,M3.5.0,M10.5.0/3", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
                                      "<-0330>3:30"};
    if (std::filesystem::exists("/usr/share/zoneinfo/right/Europe/Berlin")) zones.push_back("right/Europe/Berlin");
    std::mt19937 random(25);
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone.c_str(), 1);
        // localtime_r need not read TZ by itself, so the zone has to be loaded here.
        tzset();
        // Random stamps from 1906 to 2107 (those before 1980 show that year), and
        // every few minutes around each clock change of a few years.
        std::vector<std::time_t> stamps;
        for (int i = 0; i < 200; ++i)
            stamps.push_back(std::uniform_int_distribution<std::time_t>(-2'000'000'000, 4'354'819'199)(random));
        for (std::time_t hour = 1'104'537'600; hour < 1'104'537'600 + 3 * 366 * 86400; hour += 3600) {
            std::tm a{}, b{};
            const std::time_t next = hour + 3600;
            localtime_r(&hour, &a);
            localtime_r(&next, &b);
            // An offset that differs between the two ends of an hour marks a clock change within
            // it. The loop below then covers three hours in steps of 179 seconds, 61 stamps, so
            // that minutes and seconds both vary.
            if (a.tm_gmtoff == b.tm_gmtoff) continue;
            for (std::time_t t = hour - 3600; t <= next + 3600; t += 179) stamps.push_back(t);
        }
        for (const std::time_t when : stamps) {
            SetStamp(file, when);
            std::tm t{};
            localtime_r(&when, &t);
            // The year has seven bits, 0 to 127, hence 1980 to 2107. Only the year is clamped: a
            // stamp of 3 May 1950 shows as 3 May 1980 with its own time of day.
            const int year = std::clamp(t.tm_year + 1900, 1980, 2107);
            const auto found = Reports("C:\\STAMPED.PCX", 0);
            ASSERT_EQ(found.size(), 1u);
            ASSERT_EQ(found[0].date, ((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday) << when;
            ASSERT_EQ(found[0].time, (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)) << when;
        }
    }
    // An unset TZ means the host's default zone, so it is removed again, not set to nothing.
    if (previous != nullptr)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DosFind, TheRootListsItsMountsAndNoDots) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.data() / "fonts");
    test::WriteFile(drives.c() / "a.pcx", "");
    std::set<std::string> names;
    // The file and the mount STYLINK must be all there is: a root has no . or .. entries. The set
    // ignores order.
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
    // The state of a search goes with its area, so setting a again resumes at A2 although the
    // search for B began in between.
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
    // Drives count from 1 for A, so 3 is C and 4 is D, while 0 stands for the current drive.
    EXPECT_EQ(dos::GetLogicalDriveMap(3, &logical), 0);
    EXPECT_EQ(logical, 0);
    EXPECT_EQ(dos::SetLogicalDriveMap(4), 0);
    std::array<std::uint8_t, device_parameters::kBytes> block{};
    EXPECT_EQ(dos::GetDeviceParameters(0, block.data()), 0);
    EXPECT_EQ(block[1], 5);
    EXPECT_EQ(dos::Peek16(block.data(), 7), 512);
    // A, B and E have no drive here, 26 is Z and 27 lies past the alphabet.
    for (std::uint8_t drive : {1, 2, 5, 26, 27}) {
        EXPECT_EQ(dos::GetDeviceParameters(drive, block.data()), dos::kErrInvalidDrive) << int{drive};
        EXPECT_EQ(dos::GetLogicalDriveMap(drive, &logical), dos::kErrInvalidDrive) << int{drive};
    }
}

}  // namespace
