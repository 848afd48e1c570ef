// The error report and the discard question, answered through the headless
// display's script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "src/editor/editor.h"
#include "src/shell/shell.h"
#include "tests/support/box_buttons.h"
#include "tests/support/machine.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. The function
// must return, since the captured text is fetched afterwards; cases that end the process use
// EXPECT_EXIT.
std::string BoxesOf(void (*run)()) {
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

TEST(ReportError, ZeroShowsNothing) {
    test::TestMachine m;  // an empty script: any box would end the process
    ReportError(0, "Nothing");
}

TEST(ReportError, ContinueReturnsAndTheLabelIsCutAtSixty) {
    test::TestMachine m("key Enter\n");
    const std::string err =
        BoxesOf([] { ReportError(5, "0123456789012345678901234567890123456789012345678901234567890123456789"); });
    EXPECT_EQ(err,
              "stylink: box \"Error 5: 012345678901234567890123456789012345678901234567890123456789\" "
              "[CONTINUE|EXIT] -> 1\n");
}

// Esc leaves the report up: only the pen chooses EXIT.
TEST(ReportError, ExitEndsWithTheCodeAsStatus) {
    const std::string exit = test::TapBoxButton("CONTINUE", "EXIT", 2, test::BoxFontOf::Builtin);
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test
    // program. The machine is set up inside it for that reason.
    EXPECT_EXIT(
        {
            test::TestMachine m("key Esc\n" + exit);
            ReportError(5, "Loading Canvas");
        },
        testing::ExitedWithCode(5), "box \"Error 5: Loading Canvas\" \\[CONTINUE\\|EXIT\\] -> 2");
    // An exit status keeps only the low eight bits: 9023 is 35 * 256 + 63, so the status is 63.
    EXPECT_EXIT(
        {
            test::TestMachine m(exit);
            ReportError(9023, "Handling menu events");
        },
        testing::ExitedWithCode(9023 & 0xFF), "");
}

// In the real program: a save that fails leaves a report whose EXIT would lose
// the drawing; it asks first, and CANCEL there comes back to the report.
TEST(ReportError, ExitAsksFirstWhenThereAreUnsavedChanges) {
    const std::string exit = test::TapBoxButton("CONTINUE", "EXIT", 2);
    const std::string ok = test::TapBoxButton("CANCEL", "OK", 2);
    const std::string report = "stylink: box \"Error 3: Handling menu events\" [CONTINUE|EXIT] -> 2\n";
    const std::string question = "stylink: box \"Warning: Changes will be lost.\" [CANCEL|OK] -> ";
    const struct {
        std::string script, boxes;
    } cases[] = {
        // A drawing that the failed save did not keep: asked, cancelled, asked again.
        {test::places::Drag({70, 85}, {120, 100}) + "key Alt-S\n" + exit + "key Enter\n" + exit + ok,
         report + question + "1\n" + report + question + "2\n"},
        // Nothing unsaved: EXIT ends at once.
        {"key Alt-S\n" + exit, report},
    };
    for (const auto& c : cases) {
        const auto r = test::RunVelumark({.script = c.script, .args = {"nosuch/x.pcx"}});
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.err, c.boxes);
    }
}

TEST(ReportError, FatalCodesEndAtOnceWithoutABox) {
    // 9001 is 35 * 256 + 41, hence 41; 8 fits and stays.
    const struct {
        i16 code;
        int status;
        const char* text;
    } cases[] = {
        {9001, 41, "^Error 9001: In Main Loop\n$"},
        {8, 8, "^Error 8: In Main Loop\n$"},
    };
    for (const auto& c : cases) {
        // EXPECT_EXIT matches stderr only, so stdout is joined to it first. The anchors in the
        // pattern allow no output beside the message.
        EXPECT_EXIT(
            {
                test::TestMachine m;  // no script: a box would end with 124
                dup2(2, 1);
                ReportError(c.code, "In Main Loop");
            },
            testing::ExitedWithCode(c.status), c.text);
    }
}

TEST(ConfirmDiscard, AsksOnlyWithUnsavedChanges) {
    editor.modified = false;
    {
        test::TestMachine m;
        EXPECT_EQ(ConfirmDiscard(), 1);
    }
    editor.modified = true;
    const struct {
        std::string answer;
        u16 goAhead;
    } cases[] = {
        {"key Enter\n", 0}, {"key Esc\n", 0}, {test::TapBoxButton("CANCEL", "OK", 2, test::BoxFontOf::Builtin), 1}};
    for (const auto& c : cases) {
        test::TestMachine m(c.answer);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConfirmDiscard(), c.goAhead) << c.answer;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Warning: Changes will be lost.\" [CANCEL|OK]"),
                  std::string::npos);
    }
    editor.modified = false;
}

}  // namespace
