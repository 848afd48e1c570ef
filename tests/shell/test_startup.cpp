// Start-up and shutdown of the real program, run headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/box_buttons.h"
#include "tests/support/forms.h"
#include "tests/support/run.h"

namespace {

// The code of the logged box `Error N: label` answered with `answer`, if there is one.
std::optional<int> BoxCode(const std::string& err, const std::string& label, const char* answer = "") {
    const std::string tail = ": " + label + "\" [CONTINUE|EXIT] -> " + answer;
    const std::size_t at = err.find(tail);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = err.rfind("\"Error ", at);
    if (start == std::string::npos) return std::nullopt;
    return std::stoi(err.substr(start + 7, at - start - 7));
}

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

    // Esc leaves the report up; the pen chooses EXIT.
    const std::string exit = test::TapBoxButton("CONTINUE", "EXIT", 2, test::BoxFontOf::Builtin);
    const auto r = test::RunVelumark({.script = "key Esc\n" + exit, .binary = copy});
    const auto code = BoxCode(r.err, "Opening Resources", "2");
    ASSERT_TRUE(code) << r.err;
    EXPECT_EQ(r.status, *code & 0xFF);
}

// A system font that does not read stops start-up with a report, as any other
// damaged resource does, instead of a menu bar drawn with no font.
TEST(Startup, ADamagedSystemFontIsReported) {
    const struct {
        const char* what;
        void (*damage)(test::Bytes&);
    } cases[] = {
        {"empty", [](test::Bytes& b) { b.clear(); }},
        {"flipped bytes",
         [](test::Bytes& b) {
             for (std::size_t i = 0; i < b.size() && i < 118; ++i) b[i] = static_cast<std::uint8_t>(~b[i]);
         }},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        auto resources = test::ShippedResources();
        for (auto& r : resources)
            if (r.id == 1001) c.damage(r.data);
        const auto program = test::WriteProgramFile(dir.path(), resources);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        std::string script;
        for (int i = 0; i < 6; ++i) script += "key Enter\n";
        const auto r = test::RunVelumark({.script = script, .binary = program});
        EXPECT_EQ(BoxCode(r.err, "Initializing menu", "1"), 9103) << c.what << "\n" << r.err;
    }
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
    const auto opening = BoxCode(r.err, "Opening Resources", "1");
    ASSERT_TRUE(opening) << r.err;
    EXPECT_EQ(r.err.find("Loading Canvas"), std::string::npos) << r.err;
    const auto editor = BoxCode(r.err, "Initializing canvas editor");
    ASSERT_TRUE(editor) << r.err;
    EXPECT_NE(*editor, *opening) << "the editor stage stored a status of its own";
    EXPECT_NE(r.err.find(": In Main Loop\" [CONTINUE|EXIT] -> 1"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 1);
}

}  // namespace
