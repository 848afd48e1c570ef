// Far memory that runs out, in the real program, headless: the script's `memory`
// line holds back all but a few bytes of it. A command that can go on reports
// and goes on with the picture whole; one that cannot ends the program, and the
// unsaved changes are in the recovery copy that the next start offers back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/box_buttons.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/ppm.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// A line across the noise picture, still pending in the view.
const std::string kLine = "drag 100 100 300 200\n";
// A marked selection: Copy must lift it into a Bitmap of its own.
const std::string kMarquee = Tap(kSelection) + Drag({350, 150}, {450, 250});
const std::string kCopy = Choose(kEditX, kCopyItem);

struct Folder {
    test::TempDir dir;
    Folder() { test::WriteNoisePcx(dir.path(), "PIC.PCX", 640, 400); }
    std::filesystem::path Picture() const { return dir.path() / "pic.pcx"; }
    std::filesystem::path Copies() const { return dir.path() / "state" / "recovery"; }
    test::RunResult Run(const std::string& script) const {
        return test::RunVelumark({.script = script,
                                  .args = {"pic.pcx"},
                                  .env = {{"STYLINK_STATE", (dir.path() / "state").string()}},
                                  .cwd = dir.path()});
    }
    std::vector<std::filesystem::path> InCopies() const {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Copies(), ec)) found.push_back(e.path());
        return found;
    }
};

// Black pixels of a PCX file, through netpbm; empty when it does not read.
std::vector<bool> PcxPixels(const std::filesystem::path& pcx, const std::filesystem::path& scratch) {
    const auto ppm = scratch / "pixels.ppm";
    const auto r = test::RunCommand({"sh", "-c", "pcxtoppm '" + pcx.string() + "' > '" + ppm.string() + "'"});
    int w = 0, h = 0;
    std::vector<bool> black;
    if (r.status != 0 || !test::ReadPpm(ppm, &w, &h, &black) || w != 640 || h != 400) return {};
    return black;
}

// The picture as Save writes it after the line: what a recovery copy must hold.
std::vector<bool> SavedAfterTheLine() {
    Folder f;
    const auto r = f.Run(kLine + "key Alt-S\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err;
    return PcxPixels(f.Picture(), f.dir.path());
}

// Copy cannot lift the selection: the program ends with 8, and with unsaved
// changes it says where the copy it kept is; the next start offers the copy,
// which is the picture as Save would have written it.
TEST(OutOfMemory, TheEndKeepsUnsavedChangesInARecoveryCopy) {
    const auto expected = SavedAfterTheLine();
    ASSERT_FALSE(expected.empty());
    Folder f;
    const std::string original = test::ReadFile(f.Picture());
    auto r = f.Run(kLine + kMarquee + "memory 0\n" + kCopy);
    EXPECT_EQ(r.status, 8) << r.err;
    const auto copies = f.InCopies();
    std::filesystem::path copy;
    for (const auto& p : copies)
        if (p.extension() == ".pcx") copy = p;
    ASSERT_FALSE(copy.empty()) << r.out;
    EXPECT_EQ(copies.size(), 2u) << "the copy and its side file";
    EXPECT_EQ(r.out,
              "Error 8: Handling menu events\nUnsaved changes are kept in the recovery copy " + copy.string() + ".\n");
    EXPECT_EQ(PcxPixels(copy, f.dir.path()), expected);
    EXPECT_EQ(test::ReadFile(f.Picture()), original) << "the file is as it was";

    r = f.Run(test::TapBoxButton("CANCEL", "OK", 2) + "key Alt-S\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Recover unsaved changes from "), std::string::npos) << r.err;
    EXPECT_EQ(PcxPixels(f.Picture(), f.dir.path()), expected);
    EXPECT_TRUE(f.InCopies().empty()) << "the save ended the copy";
}

TEST(OutOfMemory, WithoutUnsavedChangesTheEndKeepsNothing) {
    Folder f;
    const auto r = f.Run(kMarquee + "memory 0\n" + kCopy);
    EXPECT_EQ(r.status, 8) << r.err;
    EXPECT_EQ(r.out, "Error 8: Handling menu events\n");
    EXPECT_TRUE(f.InCopies().empty());
}

// What fails for want of far memory but leaves the program whole is reported in
// the box, and CONTINUE goes on: the screen is as before, and once memory is back
// the picture saves whole, the pending line included.
TEST(OutOfMemory, ACommandThatLeavesTheProgramWholeIsReportedAndGoesOn) {
    const auto expected = SavedAfterTheLine();
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* what;
        std::string before;  // with far memory to spare
        std::string room;    // far memory left free
        std::string command;
        std::string box;
    } cases[] = {
        // The Help window is made once; the second time only the screen under it
        // cannot be saved.
        {"Help without the screen under it", "key F1\nkey Enter\n", "0", "key F1\n", "Handling menu events"},
        {"Help the first time: no window", "", "0", "key F1\n", "Handling menu events"},
        {"Save As: no file dialog", "", "0", Choose(kFileX, kSaveAsItem), "Handling menu events"},
        {"magnified mode: no bit window", "", "0", Tap(kMagnifier), "Allocating bit window"},
        {"magnified mode: no fat bits buffer", "", "4096", Tap(kMagnifier), "Allocating fat bits buffer"},
    };
    for (const auto& c : cases) {
        Folder f;
        const auto before = f.dir.path() / "before.pbm", after = f.dir.path() / "after.pbm";
        const auto r = f.Run(kLine + c.before + "shot " + before.string() + "\nmemory " + c.room + "\n" + c.command +
                             "key Enter\nshot " + after.string() + "\nmemory all\nkey Alt-S\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find("stylink: box \"Error 8: " + c.box + "\" [CONTINUE|EXIT] -> 1\n"), std::string::npos)
            << c.what << "\n"
            << r.err;
        const auto b = test::ReadPbm(before), a = test::ReadPbm(after);
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_EQ(a->rows, b->rows) << c.what << ": the screen is as it was";
        EXPECT_EQ(PcxPixels(f.Picture(), f.dir.path()), expected) << c.what;
    }
}

}  // namespace
