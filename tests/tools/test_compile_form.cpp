// The builder's "form" kind on inputs it must refuse: each error names the line,
// and nothing is written.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/forms.h"
#include "tests/support/run.h"
#include "tools/resbuild/compiler.h"

namespace {

// Each text goes to the compiler found for "form" and must fail with a message that contains the
// given part. Two rows give just ":2:", which fixes the line and leaves the wording open: 0x10000
// is one more than 16 bits hold, and 256 one more than a byte holds.
TEST(CompileForm, BadInputsAreErrorsNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"control 1 2 3 4 5\n", "no window line"},
        {"window 0 0 10 10\nwindow 0 0 10 10\n", ":2: a form has one window line"},
        {"window 0 0 10 10\nbutton 1 2 3 4 5\n", ":2: unknown part \"button\""},
        {"window 0 0 10 10\ncontrol 1 2 3 4\n", ":2: a control needs an id and x y width height"},
        {"window 0 0 10 10\ntext 1 2 3 4\n", ":2: a text needs x y width height and its text"},
        {"window 0 0 10 10\ncontrol 1 2 3 4 5 colour 3\n", ":2: a control has no setting \"colour\""},
        {"window 0 0 10 10\ncontrol 1 2 3 4 5 style\n", ":2: \"style\" has no value"},
        {"window 0 0 10 10\ncontrol 0x10000 2 3 4 5\n", ":2:"},
        {"window 0 0 10 10\nfield 1 2 3 4 5 byte33 256\n", ":2:"},
        {"window 0 0 10 10 caption \"x\"\n", ":1: a window has no setting \"caption\""},
    };
    test::TempDir dir;
    const auto path = dir.path() / "form.txt";
    for (const auto& c : cases) {
        // Opening truncates the file and the unnamed stream closes at once, so each compile reads
        // its own case alone.
        std::ofstream(path) << c.text;
        resbuild::Input input;
        input.type = resfile::ResourceType::Form;
        input.path = path;
        auto bytes = resbuild::FindCompiler("form")(input);
        // A result that succeeded has no error to look at, so the test stops here.
        ASSERT_FALSE(bytes) << c.text;
        EXPECT_NE(bytes.error().message.find(c.message), std::string::npos) << c.text << bytes.error().message;
    }
}

TEST(CompileForm, NegativeCoordinatesAndDefaultsAreWritten) {
    test::TempDir dir;
    const test::Bytes bytes = test::CompileFormText(dir.path(), "window -5 0 10 10\n");
    // The size is settled first because the reads of bytes 0, 1 and 49 depend on it.
    ASSERT_EQ(bytes.size(), 80u + 16 + 2) << "the header and an empty string set";
    // -5 as a 16-bit word is 0xFFFB, stored low byte first.
    EXPECT_EQ(bytes[0], 0xFB);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[49], 1) << "framed unless told";
}

}  // namespace
