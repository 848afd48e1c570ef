// The dialog stack in the real program: each dialog puts back exactly what it
// covered and gives the keys back to the window before it, in whatever order the
// dialogs are closed; a dialog already up is brought forward, not opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

std::string Shot(const std::filesystem::path& file) { return "shot " + file.string() + "\n"; }

struct Case {
    const char* what;
    std::string script;  // between the shot of the canvas and the last shot
};

// Every case ends with all dialogs closed: the screen is the canvas again.
TEST(DialogStack, ClosingPutsBackTheScreenWhateverTheOrder) {
    const std::string help = "key F1\n", resize = Choose(kFileX, kResizeItem);
    const std::string helpOk = Tap(kHelpOk), sizeCancel = Tap(kSizeCancel);
    const Case cases[] = {
        {"Help, then Resize; closed from the front", help + resize + sizeCancel + helpOk},
        {"Canvas Size over Help; Help's OK, beside it, closes both", help + resize + helpOk},
        {"Help three times is one window: one OK closes it", help + help + help + helpOk},
        {"Help again over Canvas Size brings it forward", help + resize + help + helpOk + sizeCancel},
        {"Resize again over Help brings Canvas Size forward", resize + help + resize + sizeCancel + helpOk},
        {"Help over Canvas Size", resize + help + helpOk + sizeCancel},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
        const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
        const auto r = test::RunVelumark({.script = Shot(before) + c.script + Shot(after) + "key Alt-X\n",
                                          .args = {"noise.pcx"},
                                          .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << c.what << ": nothing is reported\n" << r.err;
        const auto b = test::ReadPbm(before), a = test::ReadPbm(after);
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_EQ(a->rows, b->rows) << c.what;
    }
}

// Opening a dialog again takes nothing more than its first opening did: more
// Helps, Resizes and Set Fonts than far memory would hold windows or fonts for,
// and the program goes on.
TEST(DialogStack, OpeningDialogsAgainTakesNoMoreMemory) {
    std::string script;
    for (int i = 0; i < 3500; ++i) script += "key F1\nkey Enter\n";
    for (int i = 0; i < 1600; ++i) script += Choose(kFileX, kResizeItem) + "key Esc\n";
    for (int i = 0; i < 200; ++i) script += Choose(kFileX, kSetFontItem) + "type ROMAN14.FNT\nkey Enter\n";
    const auto r = test::RunVelumark({.script = script + "key Alt-X\n"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

// A dialog already up is not opened again: the screen stays as it is, and its
// one OK takes it away.
TEST(DialogStack, AnOpenDialogIsNotOpenedAgain) {
    test::TempDir dir;
    const auto before = dir.path() / "before.pbm", once = dir.path() / "once.pbm", twice = dir.path() / "twice.pbm",
               closed = dir.path() / "closed.pbm";
    const auto r = test::RunVelumark({.script = Shot(before) + "key F1\n" + Shot(once) + "key F1\n" + Shot(twice) +
                                                Tap(kHelpOk) + Shot(closed) + "key Alt-X\n",
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto b = test::ReadPbm(before), o = test::ReadPbm(once), t = test::ReadPbm(twice), c = test::ReadPbm(closed);
    ASSERT_TRUE(b && o && t && c);
    EXPECT_NE(o->rows, b->rows) << "Help is up";
    EXPECT_EQ(t->rows, o->rows);
    EXPECT_EQ(c->rows, b->rows);
}

// Closing a dialog gives the keys back to the window that had them: the Canvas
// Size dialog under Help takes typing again once Help is closed.
TEST(DialogStack, TheWindowBeforeTakesTheKeysAgain) {
    test::TempDir dir;
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    const auto r =
        test::RunVelumark({.script = Choose(kFileX, kResizeItem) + Tap(kWidthField) + Tap(kWidthField) + "key F1\n" +
                                     Tap(kHelpOk) + "type 90\n" + Tap(kSizeOk) + "key Alt-S\nkey Alt-X\n",
                           .args = {"noise.pcx"},
                           .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string saved = test::ReadFile(dir.path() / "noise.pcx");
    ASSERT_GE(saved.size(), 128u);
    EXPECT_EQ(static_cast<unsigned char>(saved[8]) + 1, 90) << "the width typed after Help closed";
}

}  // namespace
