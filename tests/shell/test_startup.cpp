// Start-up and shutdown of the real program, run headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/run.h"

namespace {

TEST(Startup, WithoutThePlatformPrintsTheErrorAndEndsWithOne) {
    const auto r = test::RunVelumark({.env = {{"STYLINK_PLATFORM", "off"}}});
    EXPECT_EQ(r.out, "Error 9000 Initializing Stylink");
    EXPECT_EQ(r.status, 1);
}

// A program file whose resource container is cut short cannot open its resources;
// answering the report with EXIT ends with the code's low byte as status.
TEST(Startup, ExitInTheStartupReportEndsWithTheCodesLowByte) {
    test::TempDir dir;
    const auto copy = dir.path() / "velumark";
    std::filesystem::copy_file(VELUMARK_BINARY, copy);
    std::filesystem::resize_file(copy, std::filesystem::file_size(copy) - 1);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);

    const auto r = test::RunVelumark({.script = "key Esc\n", .binary = copy});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(box "Error (\d+): Opening Resources" \[CONTINUE\|EXIT\] -> 2)")))
        << r.err;
    EXPECT_EQ(r.status, std::stoi(m[1]) & 0xFF);
}

// CONTINUE keeps the code: the stages that test it are skipped, until the canvas
// stage, which does not test it, stores a new status; the editor stage then runs
// and reports its own failure (no resources: no form), and the loop is not entered.
TEST(Startup, ContinueAfterAFailedStageGoesOnUntilAStageStoresANewStatus) {
    test::TempDir dir;
    const auto copy = dir.path() / "velumark";
    std::filesystem::copy_file(VELUMARK_BINARY, copy);
    std::filesystem::resize_file(copy, std::filesystem::file_size(copy) - 1);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);

    std::string script;
    for (int i = 0; i < 12; ++i) script += "key Enter\n";
    const auto r = test::RunVelumark({.script = script, .binary = copy});
    std::smatch opening, editor;
    ASSERT_TRUE(std::regex_search(r.err, opening, std::regex(R"(box "Error (\d+): Opening Resources" \[CONTINUE\|EXIT\] -> 1)")))
        << r.err;
    EXPECT_EQ(r.err.find("Loading Canvas"), std::string::npos) << r.err;
    ASSERT_TRUE(std::regex_search(r.err, editor, std::regex(R"(box "Error (\d+): Initializing canvas editor")"))) << r.err;
    EXPECT_NE(editor[1], opening[1]) << "the editor stage stored a status of its own";
    EXPECT_NE(r.err.find(": In Main Loop\" [CONTINUE|EXIT] -> 1"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 1);
}

}  // namespace
