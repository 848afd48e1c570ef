// The command line of the built program, as a Linux user types it: the options
// are answered before the machine starts, anything else starting with "-" is
// refused, and "--" lets such a name through as the picture.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/drives.h"
#include "tests/support/readme.h"
#include "tests/support/run.h"

namespace {

TEST(CommandLine, HelpListsTheOptionsEveryVariableAndTheExitStatuses) {
    for (const char* option : {"--help", "-h"}) {
        const auto r = test::RunVelumark({.args = {option}});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.err, "") << option;
        EXPECT_EQ(r.out.rfind("Usage: velumark [OPTION]... [PICTURE.PCX]\n", 0), 0u) << r.out;
        const auto variables = test::ReadmeVariables();
        EXPECT_GE(variables.size(), 10u);
        for (const auto& v : variables) EXPECT_NE(r.out.find("\n  " + v + " "), std::string::npos) << v;
        for (const char* status : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  124 ", "\n  255 "})
            EXPECT_NE(r.out.find(status), std::string::npos) << status;
    }
}

TEST(CommandLine, VersionNamesTheBuild) {
    for (const char* option : {"--version", "-V"}) {
        const auto r = test::RunVelumark({.args = {option}});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(velumark [0-9]+\.[0-9]+\.[0-9]+( \(commit [0-9a-f]+\))?\n)")))
            << r.out;
    }
}

TEST(CommandLine, AnUnknownOptionOrASecondPictureIsRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"-x"}, "velumark: unknown option -x (velumark --help lists the options)\n"},
        {{"--foo"}, "velumark: unknown option --foo (velumark --help lists the options)\n"},
        {{"-x.pcx"}, "velumark: unknown option -x.pcx (velumark --help lists the options)\n"},
        {{"cat.pcx", "--foo", "--help"}, "velumark: unknown option --foo (velumark --help lists the options)\n"},
        {{"a.pcx", "b.pcx"}, "velumark: one picture at a time: a.pcx and b.pcx\n"},
    };
    for (const auto& c : cases) {
        // The script would answer a box and run the loop: a refused line never gets there.
        const auto r = test::RunVelumark({.script = "key Enter\n", .args = c.args});
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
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
