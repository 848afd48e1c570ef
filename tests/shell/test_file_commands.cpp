// Open, Save, Save As and Set Font in the real program, run headless, with the
// file-selection dialog chosen from the File menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/box_buttons.h"
#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

const std::string kExitDiscarding = "key Alt-X\n" + test::TapBoxButton("CANCEL", "OK", 2);

std::string Shot(const std::filesystem::path& file) { return "shot " + file.string() + "\n"; }

// The title strip and the menu bar: what the title shows.
bool SameTitle(const test::Picture& a, const test::Picture& b) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Black(x, y) != b.Black(x, y)) return false;
    return true;
}

int FilesIn(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(FileCommands, SaveAsWritesThePictureUnderTheChosenNameAndShowsIt) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    const auto r = test::RunVelumark({.script = Shot(before) + Choose(kFileX, kSaveAsItem) + "type COPY.PCX\nkey Enter\n" +
                                                Shot(after) + "key Alt-X\n",
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "copy.pcx"));
    EXPECT_EQ(test::ReadFile(dir.path() / "copy.pcx"), test::ReadFile(noise)) << "the same picture, byte for byte";
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(SameTitle(*a, *b)) << "the title names the new file";
    EXPECT_EQ(test::DiffersFromNoise(*b, kViewX, kViewY, 0, 0, 200, 150), 0) << "the dialog is gone from the view";
}

TEST(FileCommands, ACancelledSaveAsWritesNothingAndKeepsTheTitle) {
    const std::string cancels[] = {"key Esc\n", Tap(kFileCancelX, kFileCancelY)};
    for (const std::string& cancel : cancels) {
        test::TempDir dir, shots;
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto before = shots.path() / "before.pbm", after = shots.path() / "after.pbm";
        const auto r = test::RunVelumark({.script = "drag 100 100 150 120\n" + Shot(before) + Choose(kFileX, kSaveAsItem) +
                                                    "type COPY.PCX\n" + cancel + Shot(after) + kExitDiscarding,
                                          .args = {"noise.pcx"},
                                          .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << cancel << r.err;
        EXPECT_EQ(FilesIn(dir.path()), 1) << cancel;
        const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->rows, a->rows) << cancel << ": title and picture as they were";
    }
}

TEST(FileCommands, OpenReadsTheFileChosenInTheList) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 300, 200);
    const std::string original = test::ReadFile(noise);
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    // The list holds ".." and noise.pcx: a tap selects it, a second chooses it.
    const std::string pick = Tap(kFileListX, ListItemY(1)) + Tap(kFileListX, ListItemY(1));
    const auto r = test::RunVelumark({.script = Shot(before) + Choose(kFileX, kOpenItem) + pick + Shot(after) +
                                                "drag 100 100 150 120\nkey Alt-S\nkey Alt-X\n",
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(test::DiffersFromNoise(*b, kViewX, kViewY, 0, 0, 300, 200), 0);
    EXPECT_FALSE(SameTitle(*a, *b));
    EXPECT_NE(test::ReadFile(noise), original) << "Save writes the opened file";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "noname.pcx"));
}

TEST(FileCommands, AFailedOpenKeepsPictureTitleAndName) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    test::WriteFile(dir.path() / "bad.pcx", "no picture");
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    const auto r = test::RunVelumark({.script = Shot(before) + Choose(kFileX, kOpenItem) + "type BAD.PCX\nkey Enter\n" +
                                                "key Enter\n" + Shot(after) + "drag 100 100 150 120\nkey Alt-S\nkey Alt-X\n",
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\"Error 9023: Handling menu events\" [CONTINUE|EXIT] -> 1"), std::string::npos) << r.err;
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->rows, a->rows);
    EXPECT_EQ(test::ReadFile(dir.path() / "bad.pcx"), "no picture") << "Save went to the picture's own file";
}

TEST(FileCommands, SaveAsksForTheNameBeforeReplacingAFileThisRunDidNotTouch) {
    test::TempDir dir;
    const auto old = test::WriteNoisePcx(dir.path(), "NONAME.PCX", 64, 64);
    const std::string yesterday = test::ReadFile(old);
    const std::string stroke = "drag 100 100 150 120\n";
    {
        const auto r = test::RunVelumark({.script = stroke + "key Alt-S\nkey Esc\n" + kExitDiscarding, .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test::ReadFile(old), yesterday) << "Esc in the Save As dialog keeps the file";
    }
    {
        const auto r = test::RunVelumark({.script = stroke + "key Alt-S\nkey Enter\nkey Alt-X\n", .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(test::ReadFile(old), yesterday) << "the name confirmed, Save writes";
    }
}

}  // namespace
