// Start-up with a picture on the command line: the real program, headless. A
// picture that cannot be used is reported with "Loading Canvas"; the program then
// runs with a blank canvas under NONAME.PCX, so that no Save replaces it. A file
// that is not there yet, in a directory or not, is a new picture under its name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/pcx_files.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace std::string_literals;

constexpr const char* kBox = "stylink: box \"Error ";

struct Case {
    const char* what;
    std::string argument;  // relative to the working directory
    std::string report;    // "" when nothing is reported
};

TEST(LoadCanvas, WhatArgumentOneGives) {
    test::TempDir work;
    const std::string picture = test::PcxFile({.width = 16, .height = 2}, "\xc4\x55"s);
    test::WriteFile(work.path() / "cat.pcx", picture);
    test::WriteFile(work.path() / "Long Name Picture.pcx", picture);
    test::WriteFile(work.path() / "notes.txt", "these are no pixels");
    test::WriteFile(work.path() / "Long Name Notes.pcx", "neither are these");
    test::WriteFile(work.path() / "sub" / "cut.pcx", picture.substr(0, 100));
    test::WriteFile(work.path() / "sub" / "half.pcx", test::PcxFile({.width = 16, .height = 2}, "\xc2\x55"s));
    ASSERT_EQ(mkfifo((work.path() / "pipe.pcx").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", work.path() / "null.pcx");

    const Case cases[] = {
        {"a picture", "cat.pcx", ""},
        {"a picture under a long host name", "Long Name Picture.pcx", ""},
        {"a picture by its absolute path", (work.path() / "cat.pcx").string(), ""},
        {"a DOS path on the current drive", "C:CAT.PCX", ""},
        {"a DOS path of a long host name", "c:longna~2.pcx", ""},  // "Long Name Notes.pcx" comes first,
        {"a file that is not there yet", "new.pcx", ""},
        {"a file that is no picture", "notes.txt", "Error 9023: Loading Canvas"},
        {"no picture under a long host name", "Long Name Notes.pcx", "Error 9023: Loading Canvas"},
        {"a header cut short", "sub/cut.pcx", "Error 9023: Loading Canvas"},
        {"pixels cut short", "sub/half.pcx", "Error 30: Loading Canvas"},
        {"a directory", "sub", "Error 5: Loading Canvas"},
        {"a DOS path whose directory is missing", "C:\\NOWHERE\\X.PCX", ""},
        {"a host path whose directory is missing", (work.path() / "no such dir" / "deep" / "x.pcx").string(), ""},
        {"a FIFO", "pipe.pcx", "Error 5: Loading Canvas"},
        {"a link to a device", "null.pcx", "Error 5: Loading Canvas"},
        {"a path of 80 characters", "C:\\" + std::string(73, 'A') + ".PCX", "Error 9024: Loading Canvas"},
    };
    for (const auto& c : cases) {
        // The key answers the report, or else reaches the main loop.
        const auto r = test::RunVelumark({.script = "key Enter\n", .args = {c.argument}, .cwd = work.path()});
        EXPECT_EQ(r.status, 124) << c.what << "\n" << r.err;
        if (c.report.empty()) {
            EXPECT_EQ(r.err.find(kBox), std::string::npos) << c.what << "\n" << r.err;
        } else {
            EXPECT_NE(r.err.find("stylink: box \"" + c.report + "\" [CONTINUE|EXIT] -> 1"), std::string::npos)
                << c.what << "\n"
                << r.err;
        }
    }
}

// Whatever argument 1 named that could not be read stays as it was through a Save,
// which writes NONAME.PCX instead, the name the title shows.
TEST(LoadCanvas, AFileThatCouldNotBeReadIsNeverReplaced) {
    const std::string draw = test::places::Drag({200, 200}, {300, 250});
    test::TempDir plain;
    const auto plainShot = plain.path() / "title.pbm";
    test::RunVelumark({.script = "shot " + plainShot.string() + "\n", .cwd = plain.path()});
    const auto expected = test::ReadPbm(plainShot);
    ASSERT_TRUE(expected);

    const std::string picture = test::PcxFile({.width = 16, .height = 2}, "\xc4\x55"s);
    const struct {
        const char* what;
        const char* argument;
        void (*make)(const std::filesystem::path& file, const std::string& picture);
    } cases[] = {
        {"a file that is no picture", "notes.txt",
         [](const std::filesystem::path& f, const std::string&) { test::WriteFile(f, "these are no pixels"); }},
        {"a header cut short", "cut.pcx",
         [](const std::filesystem::path& f, const std::string& p) { test::WriteFile(f, p.substr(0, 100)); }},
        // One of the two lines: a Save would write the other white over the file.
        {"pixels cut short", "half.pcx",
         [](const std::filesystem::path& f, const std::string&) {
             test::WriteFile(f, test::PcxFile({.width = 16, .height = 2}, "\xc2\x55"s));
         }},
        {"a FIFO", "pipe.pcx", [](const std::filesystem::path& f, const std::string&) { mkfifo(f.c_str(), 0600); }},
        {"a link to a device", "null.pcx",
         [](const std::filesystem::path& f, const std::string&) { std::filesystem::create_symlink("/dev/null", f); }},
    };
    for (const auto& c : cases) {
        test::TempDir work;
        const auto file = work.path() / c.argument;
        c.make(file, picture);
        const auto status = std::filesystem::symlink_status(file);
        const std::string before = std::filesystem::is_regular_file(status) ? test::ReadFile(file) : "";
        const auto shot = work.path() / "title.pbm";
        const auto r = test::RunVelumark({.script = "key Enter\nshot " + shot.string() + "\n" + draw + "key Alt-S\n",
                                          .args = {c.argument},
                                          .cwd = work.path()});
        EXPECT_EQ(r.status, 124) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err.find("Handling menu events"), std::string::npos) << c.what << ": the save succeeds\n" << r.err;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), status.type()) << c.what;
        if (std::filesystem::is_regular_file(status)) {
            EXPECT_EQ(test::ReadFile(file), before) << c.what;
        }
        EXPECT_GT(std::filesystem::file_size(work.path() / "noname.pcx"), 1728u)
            << c.what << ": the drawing went there";
        const auto title = test::ReadPbm(shot);
        ASSERT_TRUE(title) << c.what;
        const std::size_t stripBytes = 16 * static_cast<std::size_t>(title->RowBytes());
        EXPECT_TRUE(std::equal(title->rows.begin(), title->rows.begin() + static_cast<std::ptrdiff_t>(stripBytes),
                               expected->rows.begin()))
            << c.what << ": the title names NONAME.PCX";
    }
}

// A missing directory is no reason to stop: the picture is new, and its Save
// reports the missing path.
TEST(LoadCanvas, APictureInAMissingDirectoryIsNewUntilSaved) {
    test::TempDir work;
    const auto r = test::RunVelumark({.script = "key Alt-S\nkey Enter\n",
                                      .args = {(work.path() / "nowhere" / "x.pcx").string()},
                                      .cwd = work.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(r.err.find("Loading Canvas"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("stylink: box \"Error 3: Handling menu events\" [CONTINUE|EXIT] -> 1"), std::string::npos)
        << r.err;
}

TEST(LoadCanvas, AnArgumentOnNoDriveEndsAtOnce) {
    test::TempDir work;
    const auto r = test::RunVelumark(
        {.args = {"/elsewhere/x.pcx"}, .env = {{"STYLINK_DRIVES", "C=" + work.path().string()}}, .cwd = work.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is on no drive"), std::string::npos) << r.err;
}

}  // namespace
