// Start-up with a picture on the command line: the real program, headless. A
// picture that cannot be used is reported with "Loading Canvas"; the program then
// runs with a blank canvas.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/drives.h"
#include "tests/support/pcx_files.h"
#include "tests/support/run.h"

namespace {

using namespace std::string_literals;

constexpr const char* kBox = "stylink: box \"Error ";

struct Case {
    const char* what;
    std::string argument;         // relative to the working directory
    std::string report;           // "" when nothing is reported
};

TEST(LoadCanvas, WhatArgumentOneGives) {
    test::TempDir work;
    const std::string picture = test::PcxFile({.width = 16, .height = 2}, "\xc4\x55"s);
    test::WriteFile(work.path() / "cat.pcx", picture);
    test::WriteFile(work.path() / "Long Name Picture.pcx", picture);
    test::WriteFile(work.path() / "notes.txt", "these are no pixels");
    test::WriteFile(work.path() / "Long Name Notes.pcx", "neither are these");
    test::WriteFile(work.path() / "sub" / "cut.pcx", picture.substr(0, 100));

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
        {"a directory", "sub", "Error 5: Loading Canvas"},
        {"a DOS path whose directory is missing", "C:\\NOWHERE\\X.PCX", "Error 3: Loading Canvas"},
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
                << c.what << "\n" << r.err;
        }
    }
}

TEST(LoadCanvas, AnArgumentOnNoDriveEndsAtOnce) {
    test::TempDir work;
    const auto r = test::RunVelumark({.args = {"/elsewhere/x.pcx"}, .env = {{"STYLINK_DRIVES", "C=" + work.path().string()}}, .cwd = work.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is on no drive"), std::string::npos) << r.err;
}

}  // namespace
