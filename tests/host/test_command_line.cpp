// The command line of the built program, as a Linux user types it: the options
// are answered before the machine starts, anything else starting with "-" is
// refused, "--" lets such a name through as the picture and "-" is standard
// input; and the statuses it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/drives.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/readme.h"
#include "tests/support/run.h"

namespace {

// The statuses a text lists: help lines "  N  ...", README rows "| N |", manual
// page entries ".B N" after .SH EXIT STATUS.
std::set<std::string> Statuses(const std::string& text, const char* pattern) {
    std::set<std::string> found;
    const std::regex status(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), status); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(CommandLine, HelpListsTheOptionsEveryVariableAndTheExitStatuses) {
    for (const char* option : {"--help", "-h", "--he", "-hV"}) {
        const auto r = test::RunVelumark({.args = {option}});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.err, "") << option;
        EXPECT_EQ(r.out.rfind("Usage: velumark [OPTION]... [PICTURE.PCX]\n", 0), 0u) << r.out;
        const auto variables = test::ReadmeVariables();
        EXPECT_GE(variables.size(), 10u);
        for (const auto& v : variables) EXPECT_NE(r.out.find("\n  " + v + " "), std::string::npos) << v;
    }
    // The help, the README and the manual page list the same statuses.
    const auto source = std::filesystem::path(VELUMARK_SOURCE_DIR);
    const std::string page = test::ReadFile(source / "dist" / "velumark.1");
    const std::set<std::string> all{"0", "1", "2", "3", "124", "255"};
    EXPECT_EQ(Statuses(test::RunVelumark({.args = {"--help"}}).out, "\n  ([0-9]+) "), all);
    EXPECT_EQ(Statuses(test::ReadFile(source / "README.md"), "\n\\| ([0-9]+) \\|"), all);
    EXPECT_EQ(Statuses(page.substr(page.find(".SH EXIT STATUS")), "\n\\.TP\n\\.B ([0-9]+)\n"), all);
}

TEST(CommandLine, VersionNamesTheBuild) {
    for (const char* option : {"--version", "-V", "--vers", "-Vh"}) {
        const auto r = test::RunVelumark({.args = {option}});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(velumark [0-9]+\.[0-9]+\.[0-9]+( \(commit [0-9a-f]+\))?\n)")))
            << r.out;
    }
}

// Every command line and setting the program cannot use is refused before
// anything starts, with one line on standard error and status 2.
TEST(CommandLine, WhatCannotBeUsedIsRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* message;
    };
    const Case cases[] = {
        {{"-x"}, {}, "unknown option -x (velumark --help lists the options)"},
        {{"--foo"}, {}, "unknown option --foo (velumark --help lists the options)"},
        {{"-x.pcx"}, {}, "unknown option -x (velumark --help lists the options)"},
        {{"-hx"}, {}, "unknown option -x (velumark --help lists the options)"},
        {{"--help=yes"}, {}, "option --help takes no argument (velumark --help lists the options)"},
        {{"--vers=2"}, {}, "option --version takes no argument (velumark --help lists the options)"},
        {{"cat.pcx", "--foo", "--help"}, {}, "unknown option --foo (velumark --help lists the options)"},
        {{"a.pcx", "b.pcx"}, {}, "one picture at a time: a.pcx and b.pcx"},
        {{""}, {}, "the picture's name is empty"},
        {{},
         {{"STYLINK_DRIVES", "garbage"}},
         "STYLINK_DRIVES is not a list of drives: a drive is LETTER=DIRECTORY, not \"garbage\""},
        {{},
         {{"STYLINK_DEVICE_TYPE", "zz"}},
         "STYLINK_DEVICE_TYPE must be a whole number from 0 to 0xffff, not \"zz\""},
        {{},
         {{"STYLINK_DEVICE_TYPE", "0x10000"}},
         "STYLINK_DEVICE_TYPE must be a whole number from 0 to 0xffff, not \"0x10000\""},
        {{}, {{"STYLINK_STRICT", "yes"}}, "STYLINK_STRICT must be 0 or 1, not \"yes\""},
        {{}, {{"STYLINK_PLATFORM", "none"}}, "STYLINK_PLATFORM must be on or off, not \"none\""},
        {{},
         {{"STYLINK_SCALE", "9"}, {"STYLINK_PLATFORM", "off"}},
         "STYLINK_SCALE must be a whole number from 1 to 8, not \"9\""},
        {{}, {{"STYLINK_PRINTER", "pcl"}}, "STYLINK_PRINTER must be laserjet or epson, not \"pcl\""},
        {{}, {{"STYLINK_DITHER", "bayer"}}, "STYLINK_DITHER must be atkinson or floyd-steinberg, not \"bayer\""},
    };
    for (const auto& c : cases) {
        // The script would answer a box and run the loop: a refused line never gets there.
        const auto r = test::RunVelumark({.script = "key Enter\n", .args = c.args, .env = c.env});
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("velumark: ") + c.message + "\n");
        EXPECT_EQ(r.out, "");
    }
}

// The start-up rule of the program itself: the message on standard output, no
// line end, status 1.
TEST(CommandLine, APlatformThatDoesNotStartEndsWithStatusOne) {
    const auto r = test::RunVelumark({.env = {{"STYLINK_PLATFORM", "off"}}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error 9000 Initializing Stylink");
    EXPECT_EQ(r.err, "");
}

// What --help and --version print is all they do: output that is lost fails.
TEST(CommandLine, OutputThatCannotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        const auto r = test::RunCommand({"sh", "-c", "exec \"$0\" \"$1\" > /dev/full", VELUMARK_BINARY, option});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, "velumark: write error: No space left on device\n") << option;
    }
}

// "-" is standard input: the picture shows, and Save asks where it goes instead
// of writing a file called "-".
TEST(CommandLine, APictureFromStandardInputIsSavedThroughSaveAs) {
    using namespace test::places;
    test::TempDir work;
    const auto piped = test::WriteNoisePcx(work.path(), "PIPED.PCX", 64, 32);
    test::WriteFile(work.path() / "script.txt",
                    "key Alt-S\n" + TypeInto(kFileName, "KEPT.PCX") + Tap(kFileOk) + "wait 100\nkey Alt-X\n");
    const auto r = test::RunCommand({"sh", "-c", "exec \"$0\" - < piped.pcx", VELUMARK_BINARY},
                                    {{"STYLINK_DISPLAY", "headless"},
                                     {"STYLINK_INPUT", (work.path() / "script.txt").string()},
                                     {"STYLINK_STRICT", "1"}},
                                    work.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadFile(work.path() / "kept.pcx"), test::ReadFile(piped));
    for (const char* name : {"-", "con", "CON", "noname.pcx"})
        EXPECT_FALSE(std::filesystem::exists(work.path() / name)) << name;
}

// After "--" a name starting with "-" is the picture: that it is no picture is the
// program's own report.
TEST(CommandLine, DoubleDashEndsTheOptions) {
    test::TempDir work;
    test::WriteFile(work.path() / "-x.pcx", "no pixels");
    test::WriteFile(work.path() / "--help", "no pixels either");
    for (const char* name : {"-x.pcx", "--help"}) {
        const auto r = test::RunVelumark({.script = "key Enter\n", .args = {"--", name}, .cwd = work.path()});
        EXPECT_EQ(r.status, 124) << name << "\n" << r.err;
        EXPECT_NE(r.err.find("stylink: box \"Error 9023: Loading Canvas\" [CONTINUE|EXIT] -> 1"), std::string::npos)
            << name << "\n"
            << r.err;
    }
}

}  // namespace
