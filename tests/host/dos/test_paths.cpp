// DOS paths over host directories: drives, the current directory, case-blind 8.3
// lookup, aliases, the C:\STYLINK mount, and host paths in DOS form.
#include <gtest/gtest.h>

#include <array>

#include "host/dos/directories.h"
#include "host/dos/errors.h"
#include "host/dos/paths.h"
#include "tests/support/drives.h"

namespace {

// Drive 0 asks for the current drive; otherwise drives count from 1, so 3 is C: and 4 is D:. The
// text has no drive letter and no leading backslash, so a root reads as an empty string. The
// buffer starts zeroed and a failed EXPECT does not return, so after an error the caller still
// gets a terminated string.
std::string Current(std::uint8_t drive = 0) {
    std::array<char, 64> buffer{};
    EXPECT_EQ(dos::GetCurrentDirectory(drive, buffer), 0);
    return buffer.data();
}

TEST(DosPaths, NamesResolveWithoutRegardToCaseAndAliasesReachLongNames) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "Cat.pcx", "cat");
    test::WriteFile(drives.c() / "pics" / "my long picture.pcx", "long");
    test::WriteFile(drives.d() / "README", "d");

    // The fixture starts with C: current, so a path with only a leading backslash lands on C:.
    // "D:README" has a drive but no backslash and goes through D:'s own current directory, still
    // the root here. MYLONG~1 is "my long picture" without its spaces, in upper case, cut to six
    // characters to leave room for "~1".
    const struct {
        const char* dos;
        std::filesystem::path host;
    } cases[] = {
        {"C:\\PICS\\CAT.PCX", drives.c() / "pics" / "Cat.pcx"},
        {"c:\\pics\\cat.pcx", drives.c() / "pics" / "Cat.pcx"},
        {"\\Pics\\CaT.PcX", drives.c() / "pics" / "Cat.pcx"},
        {"C:/PICS/CAT.PCX", drives.c() / "pics" / "Cat.pcx"},
        {"C:\\PICS\\MYLONG~1.PCX", drives.c() / "pics" / "my long picture.pcx"},
        {"C:\\PICS\\.\\..\\PICS\\CAT.PCX", drives.c() / "pics" / "Cat.pcx"},
        {"D:\\readme", drives.d() / "README"},
        {"D:README", drives.d() / "README"},
    };
    for (const auto& c : cases) {
        auto r = dos::ResolvePath(c.dos);
        // ASSERT rather than EXPECT, because the lines below read through r, which holds no path
        // after an error.
        ASSERT_TRUE(r) << c.dos << ": " << r.error().message;
        EXPECT_TRUE(r->exists) << c.dos;
        EXPECT_EQ(r->host, c.host) << c.dos;
    }
    // The path text comes back in upper case and keeps the alias it was asked with; it does not
    // turn into the long host name.
    EXPECT_EQ(dos::DosPathText(dos::ResolvePath("c:\\pics\\mylong~1.pcx")->path), "C:\\PICS\\MYLONG~1.PCX");
}

TEST(DosPaths, AnAliasStaysWithItsFileWhileTheDirectoryChanges) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "my long picture b.pcx", "b");
    // This first look-up is what ties MYLONG~1 to file b. Without it both files would be new to
    // the file system when the names are given, and a, sorting first, would take ~1.
    ASSERT_EQ(dos::ResolvePath("C:\\MYLONG~1.PCX")->host, drives.c() / "my long picture b.pcx");
    // A file that sorts first appears: it takes the next alias, not this one's.
    test::WriteFile(drives.c() / "my long picture a.pcx", "a");
    EXPECT_EQ(dos::ResolvePath("C:\\MYLONG~1.PCX")->host, drives.c() / "my long picture b.pcx");
    EXPECT_EQ(dos::ResolvePath("C:\\MYLONG~2.PCX")->host, drives.c() / "my long picture a.pcx");
}

// Long names, names in mixed case and names that differ only in case. Each
// name the listing gives reaches its file; so does a look-up in a file system
// that never listed the directory, and a host path gets the same DOS name.
TEST(DosPaths, LookUpsWithoutAListingAgreeWithTheListing) {
    // The names DOG.PCX, Dog.pcx and dog.pcx must be three files, so the temporary directory has
    // to be on a host file system that tells case apart. Of names that fit 8.3, an upper-case one
    // has first claim to its DOS name, then a lower-case one, then a mixed one. So cat.pcx takes
    // CAT.PCX from Cat.pcx, while Note.Txt, which nobody contests, needs no alias. Aliases are
    // numbered in byte order: "Dog" comes before "dog", and "my long picture 2" before "my long
    // picture.pcx", since a space sorts before a dot.
    test::TestDrives drives;
    const auto dir = drives.c() / "mix";
    const struct {
        const char* host;
        const char* dos;
    } cases[] = {
        {"DOG.PCX", "DOG.PCX"},  // upper case first, then lower, then the rest
        {"Dog.pcx", "DOG~1.PCX"},
        {"dog.pcx", "DOG~2.PCX"},
        {"Cat.pcx", "CAT~1.PCX"},
        {"cat.pcx", "CAT.PCX"},
        {"Note.Txt", "NOTE.TXT"},
        {"readme", "README"},
        {"mylong~1.pcx", "MYLONG~1.PCX"},  // an 8.3 name goes before any alias
        {"my long picture 2.pcx", "MYLONG~2.PCX"},
        {"my long picture.pcx", "MYLONG~3.PCX"},
        {"x.y.z", "XY~1.Z"},
        {"Sub Dir", "SUBDIR~1"},
    };
    for (const auto& c : cases) test::WriteFile(dir / c.host, c.host);
    // The loop above made "Sub Dir" a file like the rest. It has to go first, as no directory can
    // be created while a file holds the name.
    std::filesystem::remove(dir / "Sub Dir");
    std::filesystem::create_directories(dir / "Sub Dir");
    const dos::DriveMap map{
        .roots = {{'C', drives.c()}}, .dataDirectory = drives.data(), .workingDirectory = drives.c()};

    // Each look-up gets a file system of its own, so no name found in an earlier round can help a
    // later one. The free functions work on the file system constructed last, which is why nothing
    // is passed to them.
    for (const auto& c : cases) {
        const std::string path = std::string("C:\\MIX\\") + c.dos;
        {
            dos::FileSystem fresh(map);
            auto r = dos::ResolvePath(path);
            ASSERT_TRUE(r) << path;
            EXPECT_TRUE(r->exists) << path;
            EXPECT_EQ(r->host, dir / c.host) << path;
        }
        {
            // The opposite direction also starts from nothing: a host path has to give the DOS
            // name that the look-up above accepts, though neither has seen the other's result.
            dos::FileSystem fresh(map);
            auto dosPath = dos::DosPathOf(dir / c.host);
            ASSERT_TRUE(dosPath) << c.host;
            EXPECT_EQ(dosPath.value(), path) << c.host;
        }
    }
    // Both short-lived file systems of each round are gone, so this goes to the one the fixture
    // set up. It must come to the same names by listing the directory.
    auto listed = dos::ListDosDirectory(dos::ResolvePath("C:\\MIX")->path);
    ASSERT_TRUE(listed);
    // Equal sizes, with each case found below, leave no room for extra entries: the listing holds
    // no "." or ".." of its own.
    ASSERT_EQ(listed->size(), std::size(cases));
    for (const auto& c : cases) {
        const dos::DirEntry* e = dos::FindEntry(listed.value(), c.dos);
        ASSERT_NE(e, nullptr) << c.dos;
        EXPECT_EQ(e->hostName, c.host) << c.dos;
        // Repeated after the listing, since the names are now known and the look-up may no longer
        // need to work them out.
        EXPECT_EQ(dos::ResolvePath(std::string("C:\\MIX\\") + c.dos)->host, dir / c.host) << c.dos;
    }
}

// A name found without a listing is given as a listing gives it: for the run.
TEST(DosPaths, ANameFoundWithoutAListingStaysWithItsFile) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "cat.pcx", "lower");
    // The look-up gives CAT.PCX to the lower-case file while it is the only candidate.
    ASSERT_EQ(dos::ResolvePath("C:\\CAT.PCX")->host, drives.c() / "cat.pcx");
    // A file that would take the name in a fresh listing appears.
    test::WriteFile(drives.c() / "CAT.PCX", "upper");
    EXPECT_EQ(dos::ResolvePath("C:\\CAT.PCX")->host, drives.c() / "cat.pcx");
    // In a fresh listing the upper-case file would win the plain name, as DOG.PCX does in the test
    // above. Here the name is taken, so it gets an alias although its own name is a valid 8.3
    // name.
    EXPECT_EQ(dos::DosPathOf(drives.c() / "CAT.PCX").value(), "C:\\CAT~1.PCX");
    EXPECT_EQ(dos::DosPathOf(drives.c() / "cat.pcx").value(), "C:\\CAT.PCX");
}

TEST(DosPaths, WhatCannotBeReachedIsPathNotFound) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "file.txt", "x");
    // All of these give the same error code, whether the drive, a directory on the way or the last
    // name is at fault.
    const char* cases[] = {
        "E:\\X.PCX",             // no such drive
        "C:\\NOWHERE\\X.PCX",    // a directory on the way is missing
        "C:\\FILE.TXT\\X.PCX",   // a file on the way
        "C:\\LONGFILENAME.PCX",  // no DOS name (never cut to another file's name)
        "C:\\*.PCX",             // wildcards name no file
        "C:\\..",                // above the root
    };
    for (const char* path : cases) {
        auto r = dos::ResolvePath(path);
        ASSERT_FALSE(r) << path;
        EXPECT_EQ(r.error().code, dos::kErrPathNotFound) << path;
    }
    // Only the last part of a path may be missing. The look-up then succeeds with exists false,
    // and the host name it proposes is the DOS name in lower case.
    auto missing = dos::ResolvePath("C:\\NEW.PCX");
    ASSERT_TRUE(missing) << "a missing last name says where it would be";
    EXPECT_FALSE(missing->exists);
    EXPECT_EQ(missing->host, drives.c() / "new.pcx");
}

TEST(DosPaths, EachDriveKeepsItsCurrentDirectory) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.c() / "a" / "b");
    std::filesystem::create_directories(drives.d() / "work");

    // Drive numbers here count from 0, so 2 is C: and 3 is D:. GetCurrentDirectory counts from 1
    // and keeps 0 for the current drive, so there D: is 4.
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(dos::ChangeDirectory("a\\B"), 0);
    EXPECT_EQ(Current(), "A\\B");
    EXPECT_EQ(dos::ChangeDirectory("D:\\WORK"), 0) << "changes D:'s directory, not the drive";
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(Current(4), "WORK");
    EXPECT_EQ(dos::ChangeDirectory("..\\NONE"), dos::kErrPathNotFound);
    EXPECT_EQ(Current(), "A\\B") << "a failed change leaves the directory";

    // The result is a count of drives, not an error code, so a refused drive does not show in it.
    // That is why the call with 7 below is checked by asking for the current drive again.
    EXPECT_EQ(dos::SetCurrentDrive(3), 5) << "D: is the last drive; DOS reports at least five letters";
    EXPECT_EQ(dos::GetCurrentDrive(), 3);
    // A bare name goes to the directory that D: was given while C: was still current.
    auto r = dos::ResolvePath("X.PCX");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->host, drives.d() / "work" / "x.pcx");
    dos::SetCurrentDrive(7);
    EXPECT_EQ(dos::GetCurrentDrive(), 3) << "a drive that does not exist is not selected";

    std::array<char, 64> buffer{};
    EXPECT_EQ(dos::GetCurrentDirectory(8, buffer), dos::kErrInvalidDrive);
    // "A\B" is three characters and needs a fourth byte for the terminator, one more than this
    // buffer has. Drive 3 names C: explicitly, as D: is current by now.
    std::array<char, 3> tiny{};
    EXPECT_EQ(dos::GetCurrentDirectory(3, tiny), dos::kErrPathNotFound) << "A\\B does not fit";
}

TEST(DosPaths, StylinkIsMountedOnTheDataDirectory) {
    test::TestDrives drives;
    test::WriteFile(drives.data() / "fonts" / "roman.fnt", "font");
    // A real directory with the mount's name on C: must not show through. The look-up of
    // hidden.txt below succeeds as a path but finds no file, because the data directory has none.
    test::WriteFile(drives.c() / "stylink" / "hidden.txt", "covered by the mount");
    auto r = dos::ResolvePath("\\Stylink\\Fonts\\ROMAN.FNT");
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(r->host, drives.data() / "fonts" / "roman.fnt");
    EXPECT_FALSE(dos::ResolvePath("C:\\STYLINK\\HIDDEN.TXT")->exists);

    std::uint16_t attributes = 0;
    EXPECT_EQ(dos::GetFileAttributes("C:\\STYLINK", &attributes), 0);
    EXPECT_EQ(attributes, dos::kAttrDirectory);
    EXPECT_EQ(dos::ChangeDirectory("C:\\STYLINK\\FONTS"), 0);
    EXPECT_EQ(Current(), "STYLINK\\FONTS");
    // Two steps up from STYLINK\FONTS: the first reaches the mount, the second C:'s root.
    // Following the host's parent instead would lead to the directory that holds the data
    // directory.
    EXPECT_EQ(dos::ChangeDirectory(".."), 0);
    EXPECT_EQ(dos::ChangeDirectory(".."), 0);
    EXPECT_EQ(Current(), "") << "the mount's parent is C:'s root";
}

TEST(DosPaths, TheReadOnlyAttributeIsTheOwnersWritePermission) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "a.pcx", "a");
    std::filesystem::create_directories(drives.c() / "dir");
    std::uint16_t attributes = 0;
    ASSERT_EQ(dos::GetFileAttributes("A.PCX", &attributes), 0);
    EXPECT_EQ(attributes, dos::kAttrArchive);
    // The bits given replace the earlier ones, so the later call with the archive bit alone clears
    // read-only again.
    EXPECT_EQ(dos::SetFileAttributes("A.PCX", dos::kAttrReadOnly | dos::kAttrArchive), 0);
    ASSERT_EQ(dos::GetFileAttributes("A.PCX", &attributes), 0);
    EXPECT_EQ(attributes, dos::kAttrArchive | dos::kAttrReadOnly);
    EXPECT_EQ(dos::SetFileAttributes("A.PCX", dos::kAttrArchive), 0);
    ASSERT_EQ(dos::GetFileAttributes("A.PCX", &attributes), 0);
    EXPECT_EQ(attributes, dos::kAttrArchive);
    // Attributes can be set on files only, and a file cannot be turned into a directory. A missing
    // file gives "file not found" here, where a failed ResolvePath gives "path not found".
    EXPECT_EQ(dos::SetFileAttributes("DIR", 0), dos::kErrAccessDenied);
    EXPECT_EQ(dos::SetFileAttributes("A.PCX", dos::kAttrDirectory), dos::kErrAccessDenied);
    EXPECT_EQ(dos::SetFileAttributes("B.PCX", 0), dos::kErrFileNotFound);
    EXPECT_EQ(dos::GetFileAttributes("B.PCX", &attributes), dos::kErrFileNotFound);
    EXPECT_EQ(dos::GetFileAttributes("C:\\", &attributes), 0) << "a drive's root can be reached";
    EXPECT_EQ(attributes, dos::kAttrDirectory);
}

TEST(DosPaths, HostPathsInDosForm) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "my long picture.pcx", "long");
    test::WriteFile(drives.data() / "fonts" / "roman.fnt", "font");
    std::filesystem::create_directories(drives.d() / "ann");

    EXPECT_EQ(dos::DosPathOf(drives.c() / "pics" / "my long picture.pcx").value(), "C:\\PICS\\MYLONG~1.PCX");
    // The ".." is folded away before the DOS name is made. A directory gets no trailing backslash,
    // but a drive's root keeps its own.
    EXPECT_EQ(dos::DosPathOf(drives.c() / "pics" / ".." / "pics").value(), "C:\\PICS");
    EXPECT_EQ(dos::DosPathOf(drives.d()).value(), "D:\\");
    EXPECT_EQ(dos::DosPathOf(drives.data() / "fonts" / "roman.fnt").value(), "C:\\STYLINK\\FONTS\\ROMAN.FNT");
    EXPECT_EQ(dos::DosPathOf("/").error().code, dos::kErrPathNotFound) << "on no drive";
    // Below a missing directory, names as a listing would give them: a path that
    // opens nothing, whose save reports the missing directory.
    EXPECT_EQ(dos::DosPathOf(drives.c() / "none" / "x.pcx").value(), "C:\\NONE\\X.PCX");
    // "no such dir" has spaces and needs an alias, while "Deep" fits 8.3 once in upper case. The
    // names are made from the text alone, as there is no directory to list.
    EXPECT_EQ(dos::DosPathOf(drives.c() / "no such dir" / "Deep" / "x.pcx").value(), "C:\\NOSUCH~1\\DEEP\\X.PCX");
    EXPECT_EQ(dos::ResolvePath("C:\\NONE\\X.PCX").error().code, dos::kErrPathNotFound);

    // A picture that does not exist yet keeps its host name: saving it under the
    // DOS name it was handed creates the file the user named.
    const auto newer = drives.d() / "ann" / "New Picture.pcx";
    // The variable does not hide the namespace: before "::" only namespaces, types and templates
    // are looked up.
    const std::string dos = dos::DosPathOf(newer).value();
    EXPECT_EQ(dos, "D:\\ANN\\NEWPIC~1.PCX");
    auto r = dos::ResolvePath(dos);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->exists);
    // The mixed case and the space can come back only because DosPathOf remembered the name. A DOS
    // name not seen before would give a lower-case one, as new.pcx shows above.
    EXPECT_EQ(r->host, newer);
    const auto lower = drives.d() / "ann" / "small.pcx";
    EXPECT_EQ(dos::ResolvePath(dos::DosPathOf(lower).value())->host, lower);
}

TEST(DosPaths, TheWorkingDirectoryIsCurrentInDosForm) {
    test::TempDir c;
    std::filesystem::create_directories(c.path() / "home" / "Ann Lee");
    // "Ann Lee" is no 8.3 name, so the starting directory already needs an alias: without the
    // space it is ANNLEE, just six characters, and "~1" fills the eight.
    dos::FileSystem fs({.roots = {{'C', c.path()}},
                        .dataDirectory = c.path() / "data",
                        .workingDirectory = c.path() / "home" / "Ann Lee"});
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(Current(), "HOME\\ANNLEE~1");

    // Constructed while fs is still alive, this one takes over the free functions. Its only root
    // is D:, and "/" lies above that root, so the working directory is on no drive.
    dos::FileSystem outside(
        {.roots = {{'D', c.path() / "home"}}, .dataDirectory = c.path() / "data", .workingDirectory = "/"});
    EXPECT_EQ(dos::GetCurrentDrive(), 2) << "C: is always there, and current when no drive holds the directory";
    EXPECT_EQ(Current(), "");
}

TEST(DosPaths, DriveListsParse) {
    // The letter may be in lower case but is stored in upper case. A trailing slash is dropped,
    // except from "/", where nothing would be left.
    auto roots = dos::ParseDrives("c=/,D=/home/ann/");
    ASSERT_TRUE(roots);
    EXPECT_EQ(roots->at('C'), "/");
    EXPECT_EQ(roots->at('D'), "/home/ann");
    // In order: no "=", a colon in its place, a digit for a letter, an empty path, and two
    // letters.
    for (const char* bad : {"C", "C:/", "1=/x", "C=", "CD=/"}) EXPECT_FALSE(dos::ParseDrives(bad)) << bad;
}

}  // namespace
