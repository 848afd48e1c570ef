// Far memory that runs out: what fails and leaves the program whole reports and
// goes on, in the real program, headless, whose script's `memory` line holds back
// all but a few bytes of far memory; where the program cannot go on, the end
// keeps the unsaved changes in a recovery copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dos/memory.h"
#include "host/stylink/recovery/state.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/image/bitmap.h"
#include "src/image/pcx.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/shell/shell.h"
#include "tests/support/editor.h"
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

// The picture as Save writes it after the line: what a recovery copy must hold.
std::vector<bool> SavedAfterTheLine() {
    Folder f;
    const auto r = f.Run(kLine + "key Alt-S\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err;
    return test::PcxPixels(f.Picture(), f.dir.path());
}

// Where the program cannot go on (a stage of start-up, the end of the loop), the
// end on 8 keeps unsaved changes first, in a copy that is the picture as Save
// would write it, and says where it is; without changes it keeps nothing.
TEST(OutOfMemory, TheEndKeepsUnsavedChangesInARecoveryCopy) {
    for (const bool changed : {true, false}) {
        test::TempDir dir;
        const auto copies = dir.path() / "recovery";
        setenv("STYLINK_STATE", dir.path().c_str(), 1);
        test::EditorMachine m;
        stylink::ConfigureRecovery(m.platform(), true);
        unsetenv("STYLINK_STATE");
        if (changed) {
            // A stroke still pending in the view, which only the window holds.
            SetPort(editor.window);
            DrawLine(100, 60, 300, 160);
            editor.pending = 1;
        }
        const auto held = dos::TakeFreeMemory(0);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                ReportError(8, "In Main Loop");
            },
            testing::ExitedWithCode(8),
            changed ? "^Error 8: In Main Loop\nUnsaved changes are kept in the recovery copy "
                      ".*/recovery/noname-.*\\.pcx\\.\n$"
                    : "^Error 8: In Main Loop\n$");
        u16 ignored = 0;
        for (const dos::Segment s : held) dos::FreeMemory(s, &ignored);
        std::vector<std::filesystem::path> kept;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(copies, ec)) kept.push_back(e.path());
        if (!changed) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 2u) << "the copy and its side file";
        const auto copy = kept[0].extension() == ".pcx" ? kept[0] : kept[1];
        static u8 expected[kPcxMaxBytes];
        const u32 size = EncodePcx(BeginPictureAsSaved(), expected);
        EndPictureAsSaved();
        EXPECT_EQ(test::ReadFile(copy), std::string(reinterpret_cast<const char*>(expected), size));
        EXPECT_FALSE(test::PcxPixels(copy, dir.path()).empty()) << "netpbm reads it";
    }
}

// A copy at rest takes no far memory: it is kept while far memory is used up, and
// the canvas keeps its own pixels, so Undo still takes the line back.
TEST(OutOfMemory, CopiesAtRestAreKeptWithoutFarMemory) {
    const auto expected = SavedAfterTheLine();
    ASSERT_FALSE(expected.empty());
    Folder f;
    auto r = f.Run(kLine + "memory 0\nwait 6000\n");
    EXPECT_EQ(r.status, 124) << r.err;
    std::filesystem::path copy;
    for (const auto& p : f.InCopies())
        if (p.extension() == ".pcx") copy = p;
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(test::PcxPixels(copy, f.dir.path()), expected);

    Folder g;
    const auto original = test::PcxPixels(g.Picture(), g.dir.path());
    r = g.Run(kLine + "memory 0\nwait 6000\nmemory all\n" + Choose(kEditX, kUndoItem) + "key Alt-S\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::PcxPixels(g.Picture(), g.dir.path()), original);
}

// What fails for want of far memory but leaves the program whole is reported in
// the box, and CONTINUE goes on: the screen is as before (but for a marquee that
// ended), and once memory is back the picture saves whole, the pending line
// included.
TEST(OutOfMemory, ACommandThatLeavesTheProgramWholeIsReportedAndGoesOn) {
    const auto expected = SavedAfterTheLine();
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* what;
        std::string before;  // with far memory to spare
        std::string room;    // far memory left free
        std::string command;
        std::string box;
        bool screenAsBefore = true;
        std::string then = "";  // once far memory is back
    } cases[] = {
        // The Help window is made once; the second time only the screen under it
        // cannot be saved.
        {"Help without the screen under it", "key F1\nkey Enter\n", "0", "key F1\n", "Handling menu events"},
        {"Help the first time: no window", "", "0", "key F1\n", "Handling menu events"},
        {"Save As: no file dialog", "", "0", Choose(kFileX, kSaveAsItem), "Handling menu events"},
        // Room for the file dialog's window, made by the first Save As, but not
        // for the screen under it (some 10 KB).
        {"Save As: no room for the screen under the dialog", Choose(kFileX, kSaveAsItem) + "key Esc\n", "4000",
         Choose(kFileX, kSaveAsItem), "Handling menu events"},
        {"Copy: no room to lift the selection", kMarquee, "0", kCopy, "Handling menu events"},
        // Room for the selection's pixels, lifted, but not for their copy on the
        // clipboard: nothing is cut.
        {"Cut: no room for the clipboard", kMarquee, "1000", Choose(kEditX, kCutItem), "Handling menu events"},
        // A small selection lifted (two Inverts) and a larger one on the clipboard:
        // the paste has no room for its pixels, and nothing floats. A drag where
        // the small one was only marks.
        {"Paste: no room for the pixels",
         kMarquee + kCopy + Drag({400, 300}, {420, 320}) + Choose(kEditX, kInvertItem) + Choose(kEditX, kInvertItem),
         "0", Choose(kEditX, kPasteItem), "Handling menu events", false, Drag({405, 305}, {200, 200})},
        {"magnified mode: no bit window", "", "0", Tap(kMagnifier), "Allocating bit window"},
        {"magnified mode: no fat bits buffer", "", "4096", Tap(kMagnifier), "Allocating fat bits buffer"},
    };
    for (const auto& c : cases) {
        Folder f;
        const auto before = f.dir.path() / "before.pbm", after = f.dir.path() / "after.pbm";
        const auto r =
            f.Run(kLine + c.before + "shot " + before.string() + "\nmemory " + c.room + "\n" + c.command +
                  "key Enter\nshot " + after.string() + "\nmemory all\n" + c.then + "key Alt-S\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find("stylink: box \"Error 8: " + c.box + "\" [CONTINUE|EXIT] -> 1\n"), std::string::npos)
            << c.what << "\n"
            << r.err;
        const auto b = test::ReadPbm(before), a = test::ReadPbm(after);
        ASSERT_TRUE(a && b) << c.what;
        if (c.screenAsBefore) {
            EXPECT_EQ(a->rows, b->rows) << c.what << ": the screen is as it was";
        }
        EXPECT_EQ(test::PcxPixels(f.Picture(), f.dir.path()), expected) << c.what;
    }
}

}  // namespace
