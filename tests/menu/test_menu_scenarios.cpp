// The menus in the real program, run headless: the bar under the title strip,
// drop-downs that follow the pen, greyed items that cannot be chosen, and the
// shortcuts wherever the keys go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/pbm.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

std::string Shot(const std::filesystem::path& file) { return "shot " + file.string() + "\n"; }

// The drop-downs' items start one pixel left of their titles' rectangles, whose
// first begins at x 2: x 3 lies inside every File item, highlighted or not.
constexpr int kFileItemX = 3;

bool Highlighted(const test::Picture& p, int k) { return p.Black(kFileItemX, ItemY(k) - 6); }

TEST(MenuScenarios, TheBarLiesUnderTheTitleStrip) {
    test::TempDir dir;
    const auto shot = dir.path() / "shot.pbm";
    const auto r = test::RunVelumark({.script = Shot(shot) + "key Alt-X\n"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto p = test::ReadPbm(shot);
    ASSERT_TRUE(p);
    for (int x = 0; x < 640; ++x) {
        EXPECT_TRUE(p->Black(x, 18)) << x;
        EXPECT_TRUE(p->Black(x, 33)) << x;
        EXPECT_FALSE(p->Black(x, 17)) << "a white line between strip and bar: " << x;
    }
    // Light letters in File (x 9..25), Edit (41..58) and Help (74..94), none
    // between them or beyond.
    const int letters[][2] = {{9, 26}, {41, 59}, {74, 95}};
    for (const auto& l : letters) EXPECT_GT(l[1] - l[0], 0) << l[0];
    for (const auto& l : letters) EXPECT_LT(p->CountBlack(l[0], 18, l[1] - l[0], 16), (l[1] - l[0]) * 16 - 40) << l[0];
    const int dark[][2] = {{0, 9}, {26, 41}, {59, 74}, {95, 640}};
    for (const auto& d : dark) EXPECT_EQ(p->CountBlack(d[0], 18, d[1] - d[0], 16), (d[1] - d[0]) * 16) << d[0];
    EXPECT_GT(p->CountBlack(200, 0, 240, 16), 100) << "the title strip's text";
}

TEST(MenuScenarios, DraggingDownADropDownHighlightsTheItemUnderThePen) {
    test::TempDir dir;
    const auto title = dir.path() / "title.pbm", save = dir.path() / "save.pbm", exit = dir.path() / "exit.pbm",
               outside = dir.path() / "outside.pbm", after = dir.path() / "after.pbm",
               before = dir.path() / "before.pbm";
    const std::string script = Shot(before) + Down({kFileX, kBarY}) + Shot(title) + Move({kFileX, ItemY(kSaveItem)}) +
                               Shot(save) + Move({kFileX, ItemY(kExitItem)}) + Shot(exit) + Move({300, 300}) +
                               Shot(outside) + "up\n" + Shot(after) + "key Alt-X\n";
    const auto r = test::RunVelumark({.script = script, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto t = test::ReadPbm(title), s = test::ReadPbm(save), e = test::ReadPbm(exit), o = test::ReadPbm(outside),
               a = test::ReadPbm(after), b = test::ReadPbm(before);
    ASSERT_TRUE(t && s && e && o && a && b);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(Highlighted(*t, k)) << k;
        EXPECT_EQ(Highlighted(*s, k), k == 1) << k;
        EXPECT_EQ(Highlighted(*e, k), k == 6) << k;
        EXPECT_FALSE(Highlighted(*o, k)) << "away from the drop-down: " << k;
    }
    EXPECT_EQ(a->rows, b->rows) << "lifted away from it: closed, nothing chosen";
}

TEST(MenuScenarios, GreyedItemsAreNeverHighlightedNorChosen) {
    test::TempDir dir;
    const auto before = dir.path() / "before.pbm", held = dir.path() / "held.pbm", after = dir.path() / "after.pbm";
    std::string script = Shot(before);
    // Cut, Copy, Paste, Copy to File, Invert and Rotate, each lifted on.
    for (int k = 1; k <= 6; ++k) {
        script += "down " + std::to_string(kEditX) + " 25\nmove " + std::to_string(kEditX) + " " +
                  std::to_string(ItemY(k)) + "\n";
        if (k == 1) script += Shot(held);
        script += "up\n";
    }
    script += Shot(after) + "key Alt-X\n";
    const auto r = test::RunVelumark({.script = script, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto b = test::ReadPbm(before), h = test::ReadPbm(held), a = test::ReadPbm(after);
    ASSERT_TRUE(b && h && a);
    EXPECT_FALSE(h->Black(kEditX - 10, ItemY(1) - 6)) << "Cut is not highlighted under the pen";
    EXPECT_TRUE(h->Black(kEditX - 10, 34)) << "the drop-down is open: its frame above Undo";
    EXPECT_EQ(a->rows, b->rows);
}

TEST(MenuScenarios, TheKeysOpenAndWalkTheDropDowns) {
    test::TempDir dir;
    const auto open = dir.path() / "open.pbm", walked = dir.path() / "walked.pbm";
    // Down three times from Open... to Resize; Enter opens the Canvas Size dialog,
    // whose Cancel puts everything back.
    const auto r = test::RunVelumark({.script = "key Alt-F\n" + Shot(open) + "key Down\nkey Down\nkey Down\n" +
                                                Shot(walked) + "key Enter\n" + Tap(kSizeCancel) +
                                                "key Alt-E\nkey Left\nkey Left\nkey Esc\nkey Alt-X\n",
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto o = test::ReadPbm(open), w = test::ReadPbm(walked);
    ASSERT_TRUE(o && w);
    EXPECT_TRUE(Highlighted(*o, 0));
    EXPECT_TRUE(Highlighted(*w, 3));
    EXPECT_FALSE(Highlighted(*w, 0));
}

// Alt-S, F1 and Alt-X wherever the keys go: to the canvas, to the open Canvas
// Size dialog, to the Help window, with a drop-down open.
TEST(MenuScenarios, TheShortcutsWorkFromAnywhere) {
    test::TempDir dir;
    const auto sizing = dir.path() / "sizing.pbm", back = dir.path() / "back.pbm";
    const std::string script = Choose(kFileX, kResizeItem) + "key Alt-S\n" +  // Canvas Size takes the keys
                               Shot(sizing) + "key Alt-E\nkey F1\n" +         // Help over it, from an open drop-down
                               Tap(kHelpOk) + Shot(back) + "key F1\nkey Alt-X\n";
    const auto r = test::RunVelumark({.script = script, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "noname.pcx"));
    const auto s = test::ReadPbm(sizing), b = test::ReadPbm(back);
    ASSERT_TRUE(s && b);
    EXPECT_EQ(b->rows, s->rows) << "Help was up, and its OK put back the dialog beneath";
}

}  // namespace

namespace {

// While a drop-down is open nothing of the canvas window draws over it: neither
// the marquee of a selection under it, nor the magnified picture, however the pen
// moves and time passes.
TEST(MenuScenarios, AnOpenDropDownStaysOnTopOfTheCanvas) {
    // A selection whose left edge runs under the drop-down.
    const std::string select = Tap(kSelection) + Drag(Canvas(6, 5), Canvas(236, 220));
    const std::string menuOpen = Tap({kEditX, kBarY});
    std::string hover;
    for (int k : {kCutItem, kCopyToFileItem, kRotateItem}) hover += Move({kEditX + 20, ItemY(k)}) + "wait 400\n";
    const struct {
        const char* what;
        std::string before;
    } cases[] = {
        {"a marked selection", select},
        {"the magnified mode", Tap(kMagnifier) + select},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const auto open = dir.path() / "open.pbm", later = dir.path() / "later.pbm";
        const auto r =
            test::RunVelumark({.script = c.before + menuOpen + Shot(open) + hover + Shot(later), .cwd = dir.path()});
        EXPECT_EQ(r.status, 124) << c.what << r.err;
        const auto a = test::ReadPbm(open), b = test::ReadPbm(later);
        ASSERT_TRUE(a && b) << c.what;
        // The Edit drop-down and a margin around it.
        int differ = 0;
        for (int y = 18; y < 170; ++y)
            for (int x = 0; x < 220; ++x) differ += a->Black(x, y) != b->Black(x, y);
        EXPECT_EQ(differ, 0) << c.what;
    }
}

}  // namespace
