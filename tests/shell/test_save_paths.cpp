// Save in the real program, headless, where the picture's path is unusual: deep
// directories and links to other file systems save like any file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/drives.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

// A stroke on a 64 x 32 picture at the view's corner, then Save.
const std::string kDraw = test::places::Drag({70, 85}, {120, 100}) + "key Alt-S\n";

// A picture whose directory part is 74 characters long: the name of the file the
// save writes first, beside it, is longer than the picture's own.
TEST(SavePaths, ADeepPathSaves) {
    test::TempDir root;
    std::filesystem::path dir = root.path();
    std::string dos = "C:\\";
    for (const char* name :
         {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "GGGGGGGG", "HHHHHHH"}) {
        dir /= name;
        dos += std::string(name) + "\\";
    }
    ASSERT_EQ(dos.size(), 74u);
    std::filesystem::create_directories(dir);
    const auto file = test::WriteNoisePcx(dir, "X.PCX", 64, 32);
    const std::string before = test::ReadFile(file);
    const auto r = test::RunVelumark(
        {.script = kDraw, .args = {dos + "X.PCX"}, .env = {{"STYLINK_DRIVES", "C=" + root.path().string()}}});
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << r.err;
    EXPECT_TRUE(test::ReadFile(file) != before) << "the drawing reached the file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no file left beside it";
}

// The link stays a link and the file it names takes the picture, also when that
// file lies on another file system than the link.
TEST(SavePaths, APictureReachedThroughALinkToAnotherFileSystemSaves) {
    std::string pattern = "/dev/shm/vmXXXXXX";
    if (!std::filesystem::is_directory("/dev/shm") || mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const std::filesystem::path other = pattern;
    test::TempDir work;
    struct stat a {
    }, b{};
    stat(other.c_str(), &a);
    stat(work.path().c_str(), &b);
    if (a.st_dev == b.st_dev) {
        std::filesystem::remove_all(other);
        GTEST_SKIP() << "/dev/shm is on the file system of the temporary directory";
    }
    const auto target = test::WriteNoisePcx(other, "REAL.PCX", 64, 32);
    chmod(target.c_str(), 0640);
    const std::string before = test::ReadFile(target);
    std::filesystem::create_symlink(target, work.path() / "pic.pcx");

    const auto r = test::RunVelumark({.script = kDraw, .args = {"pic.pcx"}, .cwd = work.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(work.path() / "pic.pcx"));
    EXPECT_TRUE(test::ReadFile(target) != before) << "the drawing reached the file";
    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), {}), 1) << "no file left beside it";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 1) << "nor beside the link";
    std::filesystem::remove_all(other);
}

}  // namespace
