// The menu commands in the real program, run headless: Exit, Save, Undo, Help and
// Resize, chosen with the pen or by their shortcuts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "abi/bytes.h"
#include "tests/support/box_buttons.h"
#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// The cases below use these two taps as their unsaved change: Exit after them asks the discard
// question, yet the picture stays blank, so its saved size is known.
const std::string kClearView = Tap(kEraser) + Tap(kEraser);
// The discard question's OK: Esc never discards.
const std::string kDiscardOk = test::TapBoxButton("CANCEL", "OK", 2);
// The text stops before the answer, so counting it finds each time the question came up. The log
// goes on with " -> 1" for CANCEL or " -> 2" for OK; a test that cares how the box was left
// appends that.
constexpr const char* kDiscardBox = "stylink: box \"Warning: Changes will be lost.\" [CANCEL|OK]";

// The line break belongs to the step, as scripts are built by joining such strings; without it the
// next step would run into the file name.
std::string Shot(const std::filesystem::path& file) { return "shot " + file.string() + "\n"; }

// The host file of DOS name `name` in dir: new files get lower-case host names.
std::filesystem::path DosFile(const std::filesystem::path& dir, std::string name) {
    // The cast to unsigned char is needed because std::tolower is undefined for a negative value
    // other than EOF, which a plain char above 127 can be. `name` is a copy, so the caller's
    // string stays as it is: "NONAME.PCX" gives dir / "noname.pcx".
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return dir / name;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping hits would count too. The
    // box texts looked for here cannot overlap themselves, so each logged box counts once.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Pixels that differ between two screens outside the Canvas Size dialog's two
// fields, where the caret and the typed text may differ.
int DifferOutsideTheFields(const test::Picture& a, const test::Picture& b) {
    // Both fields span x 286 to 361, the width field in rows 152 to 167 and the height field in
    // rows 189 to 204; the upper bounds are exclusive. These are screen positions, so they must
    // follow the dialog if its layout moves.
    const auto inField = [](int x, int y) {
        return x >= 286 && x < 362 && ((y >= 152 && y < 168) || (y >= 189 && y < 205));
    };
    int differing = 0;
    // The bounds come from `a` alone, so both pictures must have the same size, as two shots of
    // one screen do.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += !inField(x, y) && a.Black(x, y) != b.Black(x, y);
    return differing;
}

// Counts differing pixels in the 551 x 289 part of the screen that starts at (kViewX, kViewY).
// What lies outside it, such as the menu bar, has no influence on the result.
int DifferInView(const test::Picture& a, const test::Picture& b) {
    int differing = 0;
    for (int y = kViewY; y < kViewY + 289; ++y)
        for (int x = kViewX; x < kViewX + 551; ++x) differing += a.Black(x, y) != b.Black(x, y);
    return differing;
}

// Width and height in a PCX file's header.
std::pair<int, int> PcxSize(const std::filesystem::path& file) {
    const std::string bytes = test::ReadFile(file);
    // A PCX header takes 128 bytes. A shorter file gives {0, 0}, which no test expects, so the
    // comparison fails instead of the reads below running past the end.
    if (bytes.size() < 128) return {0, 0};
    // The header holds the first and last column and row, both inclusive, as 16-bit values: left
    // at 4, top at 6, right at 8, bottom at 10. Columns 0 to 639 therefore give 639 - 0 + 1 = 640.
    return {dos::Peek16(bytes.data(), 8) - dos::Peek16(bytes.data(), 4) + 1,
            dos::Peek16(bytes.data(), 10) - dos::Peek16(bytes.data(), 6) + 1};
}

TEST(MenuCommands, ExitEndsTheProgram) {
    struct Case {
        const char* what;
        std::string script;
        int boxes;  // discard questions asked
    };
    // A cancelled question must leave both the program and its changes in place: the second Alt-X
    // then asks again, which makes two boxes. Enter counts as CANCEL here, so neither key can lose
    // a drawing by itself.
    const Case cases[] = {
        {"Alt-X", "key Alt-X\n", 0},
        {"Exit chosen with the pen", Choose(kFileX, kExitItem), 0},
        {"Exit with changes, OK", kClearView + "key Alt-X\n" + kDiscardOk, 1},
        {"Exit with changes, Esc cancels", kClearView + "key Alt-X\nkey Esc\nkey Alt-X\n" + kDiscardOk, 2},
        {"Exit with changes, CANCEL, then OK", kClearView + "key Alt-X\nkey Enter\nkey Alt-X\n" + kDiscardOk, 2},
    };
    for (const Case& c : cases) {
        const auto r = test::RunVelumark({.script = c.script});
        // Status 0 means that the program left by itself. Scripts in this file that end without an
        // exit are expected to give 124 instead.
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(Count(r.err, kDiscardBox), c.boxes) << c.what << "\n" << r.err;
    }
}

TEST(MenuCommands, SaveWritesTheCurrentFileAndClearsTheChanges) {
    const std::string cases[] = {"key Alt-S\n", Choose(kFileX, kSaveItem)};
    for (const std::string& save : cases) {
        // Each way of saving gets an empty directory, so the file found afterwards can only come
        // from this run.
        test::TempDir dir;
        // Saved, the cleared view asks nothing at Exit.
        const auto r = test::RunVelumark({.script = kClearView + save + "key Alt-X\n", .cwd = dir.path()});
        // The script has no step that answers the discard question with OK, so a save that left
        // the changes marked would show up here as well as in the count below.
        EXPECT_EQ(r.status, 0) << save << r.err;
        EXPECT_EQ(Count(r.err, kDiscardBox), 0) << save << r.err;
        const auto file = DosFile(dir.path(), "NONAME.PCX");
        // This has to stop the test, because std::filesystem::file_size throws when the file is
        // missing.
        ASSERT_TRUE(std::filesystem::exists(file)) << save;
        // At one bit per pixel a line is 640 / 8 = 80 bytes. A PCX run covers at most 63 bytes and
        // is stored in two, so a blank line takes two runs (63 + 17), or 4 bytes: 128 for the
        // header + 400 * 4 = 1728.
        EXPECT_EQ(std::filesystem::file_size(file), 1728u) << "a blank 640 x 400 picture";
        EXPECT_EQ(PcxSize(file), std::make_pair(640, 400));
    }
}

// The picture never reached the file: leaving must still ask.
TEST(MenuCommands, ASaveThatFailsKeepsTheChanges) {
    test::TempDir dir;
    // The argument names a directory that does not exist, so the program starts with a new picture
    // and only Alt-S fails. The report must be left by CONTINUE, answer 1, for the later Alt-X to
    // be reached at all.
    const auto r = test::RunVelumark({.script = kClearView + "key Alt-S\nkey Esc\nkey Enter\nkey Alt-X\n" + kDiscardOk,
                                      .args = {"C:NOWHERE\\X.PCX"},
                                      .cwd = dir.path()});
    EXPECT_NE(r.err.find("\"Error 3: Handling menu events\" [CONTINUE|EXIT] -> 1"), std::string::npos) << r.err;
    EXPECT_EQ(Count(r.err, kDiscardBox), 1) << r.err;
    EXPECT_EQ(r.status, 0);
}

// Closing the window asks what Exit asks, also while a box is up: the box goes as
// Esc or Enter would take it, never by its EXIT, and the question follows.
TEST(MenuCommands, ClosingTheWindowAsksBeforeTheChangesAreLost) {
    // Each script cancels one discard question and accepts the next. In "over the question" Alt-X
    // brings up the first, the close cancels it and asks anew, and OK answers the second: two
    // questions from a single close.
    const struct {
        const char* what;
        std::string script;
        const char* answered;  // how the box the close came to was answered
    } cases[] = {
        {"at rest", kClearView + "close\nkey Esc\nclose\n" + kDiscardOk, "[CANCEL|OK] -> 1"},
        {"over a report", kClearView + "key Alt-S\nclose\nkey Esc\nclose\n" + kDiscardOk,
         "\"Error 3: Handling menu events\" [CONTINUE|EXIT] -> 1"},
        {"over the question", kClearView + "key Alt-X\nclose\n" + kDiscardOk, "[CANCEL|OK] -> 1"},
        {"over a printer fault",
         kClearView + Choose(kFileX, kPrintItem) + "close\nkey Enter\nkey Esc\nclose\n" + kDiscardOk,
         "\"Printer not selected\" [Continue|Cancel] -> 2"},
        // The file dialog goes as Cancel would; a print is cancelled as by Esc, which
        // is reported, and the question follows.
        {"in the file dialog", kClearView + Choose(kFileX, kSaveAsItem) + "close\nkey Esc\nclose\n" + kDiscardOk,
         "[CANCEL|OK] -> 1"},
        {"during a print", kClearView + Choose(kFileX, 4) + "after 50 close\nkey Enter\nkey Esc\nclose\n" + kDiscardOk,
         "\"Error 8000: Handling menu events\" [CONTINUE|EXIT] -> 1"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        // Each case gets the same simulated printer, though only the two print cases use it. Its
        // path lies in the case's own directory, so the runs do not share output.
        const std::string printer = "sim:" + (dir.path() / "printed").string() + ",offline@100/1000";
        const auto r = test::RunVelumark(
            {.script = c.script, .args = {"C:NOWHERE\\X.PCX"}, .env = {{"STYLINK_LPT1", printer}}, .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.answered), std::string::npos) << c.what << "\n" << r.err;
        // Two questions with only one OK among them show that the first was cancelled and the
        // program kept running until the second.
        EXPECT_EQ(Count(r.err, kDiscardBox), 2) << c.what << ": each close asks\n" << r.err;
        EXPECT_EQ(Count(r.err, std::string(kDiscardBox) + " -> 2"), 1) << c.what << ": left only by OK\n" << r.err;
    }
}

// A dialog over the view is no part of the picture: saving while Help is up
// writes what saving without it writes, also after a stroke beside the dialog.
TEST(MenuCommands, SavingUnderADialogWritesOnlyThePicture) {
    // The second stroke stays at the far left of the view, which the Help window does not cover,
    // so it can be drawn while Help is up.
    const std::string stroke = Drag({200, 200}, {300, 250}), beside = Drag({70, 100}, {74, 300});
    const std::string help = "key F1\nwait 1\n", save = "key Alt-S\nwait 1\n";
    // The two scripts of a pair differ only in the step that opens Help, so a difference between
    // the files can only come from the dialog.
    const struct {
        std::string plain, underHelp;
    } cases[] = {{stroke + save, stroke + help + save}, {stroke + beside + save, stroke + help + beside + save}};
    for (const auto& c : cases) {
        std::string files[2];
        const std::string scripts[] = {c.plain, c.underHelp};
        for (int i = 0; i < 2; ++i) {
            // Both runs save under the name NONAME.PCX, so each needs a directory of its own.
            test::TempDir dir;
            const auto r = test::RunVelumark({.script = scripts[i], .cwd = dir.path()});
            EXPECT_EQ(r.status, 124) << r.err;
            files[i] = test::ReadFile(DosFile(dir.path(), "NONAME.PCX"));
        }
        // A blank picture is exactly 1728 bytes. Without this check two blank files would pass as
        // equal although no stroke was saved.
        ASSERT_GT(files[0].size(), 1728u) << "the strokes are in the file";
        EXPECT_EQ(files[1], files[0]) << c.underHelp;
    }
}

TEST(MenuCommands, UndoTakesBackTheLastStroke) {
    test::TempDir dir;
    const auto before = dir.path() / "before.pbm", drawn = dir.path() / "drawn.pbm", undone = dir.path() / "undone.pbm";
    const auto r = test::RunVelumark({.script = Shot(before) + Drag({200, 200}, {300, 250}) + Shot(drawn) +
                                                Choose(kEditX, kUndoItem) + Shot(undone) + "key Alt-X\n" + kDiscardOk,
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto b = test::ReadPbm(before), d = test::ReadPbm(drawn), u = test::ReadPbm(undone);
    ASSERT_TRUE(b && d && u);
    // The position read-out above the view follows the pen; the view is compared.
    EXPECT_GT(DifferInView(*d, *b), 100) << "the brush drew";
    // Zero is meaningful only together with the check above: had the stroke drawn nothing, an Undo
    // that does nothing would pass too.
    EXPECT_EQ(DifferInView(*u, *b), 0);
}

TEST(MenuCommands, HelpShowsItsWindowAndOkPutsBackTheScreen) {
    const std::string cases[] = {"key F1\n", Choose(kHelpX, 0)};
    for (const std::string& help : cases) {
        test::TempDir dir;
        const auto before = dir.path() / "before.pbm", shown = dir.path() / "shown.pbm",
                   after = dir.path() / "after.pbm";
        // Over a noise picture, pixels that are put back wrongly or not at all stand out; on a
        // blank canvas they could match by chance.
        const auto picture = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
        const auto r =
            test::RunVelumark({.script = Shot(before) + help + Shot(shown) + Tap(kHelpOk) + Shot(after) + "key Alt-X\n",
                               .args = {"noise.pcx"},
                               .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << help << r.err;
        const auto a = test::ReadPbm(before), b = test::ReadPbm(shown), c = test::ReadPbm(after);
        ASSERT_TRUE(a && b && c) << help;
        // The window covers the view's middle; its OK button shows there.
        EXPECT_GT(test::DiffersFromNoise(*b, 200, 200, 200 - kViewX, 200 - kViewY, 200, 100), 5000) << help;
        // The arguments are a screen point, the picture point expected there, then width and
        // height. Picture pixel (0, 0) shows at (kViewX, kViewY), so this compares a strip 20 wide
        // and 280 high at the view's left edge.
        EXPECT_EQ(test::DiffersFromNoise(*b, kViewX, kViewY, 0, 0, 20, 280), 0) << "the view left of it stays";
        EXPECT_EQ(c->rows, a->rows) << help << ": OK restores exactly what lay beneath";
    }
}

TEST(MenuCommands, ResizeShowsTheSizeAndOkKeepsItsTopLeft) {
    struct Case {
        const char* what;
        std::string fields;
        int width, height;
    };
    // The first case types nothing and presses OK, so the saved file can only be 200 x 150 if the
    // dialog came up with those numbers in its fields.
    const Case cases[] = {
        {"the fields hold the current size", "", 200, 150},
        {"a smaller size keeps the top-left", TypeInto(kWidthField, "120") + TypeInto(kHeightField, "100"), 120, 100},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto shot = dir.path() / "shot.pbm";
        // At 200 x 150 the picture fits into the view whole, so one shot can check every pixel
        // that is kept.
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto r = test::RunVelumark(
            {.script = Choose(kFileX, kResizeItem) + c.fields + Tap(kSizeOk) + Shot(shot) + "key Alt-S\nkey Alt-X\n",
             .args = {"noise.pcx"},
             .cwd = dir.path()});
        // Resizing leaves unsaved changes, and the script has no answer to a discard question, so
        // a clean exit also shows that Alt-S cleared them.
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(PcxSize(DosFile(dir.path(), "NOISE.PCX")), std::make_pair(c.width, c.height)) << c.what;
        const auto screen = test::ReadPbm(shot);
        ASSERT_TRUE(screen);
        EXPECT_EQ(test::DiffersFromNoise(*screen, kViewX, kViewY, 0, 0, c.width, c.height), 0) << c.what;
    }
}

TEST(MenuCommands, ResizeToAQuarterOfTheScreenSizedPicture) {
    test::TempDir dir;
    const auto shot = dir.path() / "shot.pbm";
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    const auto r = test::RunVelumark({.script = Choose(kFileX, kResizeItem) + TypeInto(kWidthField, "320") +
                                                TypeInto(kHeightField, "200") + Tap(kSizeOk) + Shot(shot) +
                                                "key Alt-X\n" + kDiscardOk,
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto screen = test::ReadPbm(shot);
    ASSERT_TRUE(screen);
    // 320 x 200 is half of each side, and the part that stays must be the picture's top-left
    // quarter, unshifted and unscaled.
    EXPECT_EQ(test::DiffersFromNoise(*screen, kViewX, kViewY, 0, 0, 320, 200), 0);
    // The 100 x 100 area just right of the new edge once showed the picture from column 320 on. Of
    // its 10000 pixels more than 1000 must now differ from that.
    EXPECT_GT(test::DiffersFromNoise(*screen, kViewX + 320, kViewY, 320, 0, 100, 100), 1000)
        << "the right half is gone";
}

TEST(MenuCommands, AnInvalidSizeIsRefusedAndTheDialogStays) {
    test::TempDir dir;
    const auto open = dir.path() / "open.pbm", refused = dir.path() / "refused.pbm", closed = dir.path() / "closed.pbm",
               before = dir.path() / "before.pbm";
    // No number at all, zero, a negative number, a size that is too large and digits followed by a
    // letter: each pair must be refused.
    const std::pair<const char*, const char*> sizes[] = {
        {"abc", "400"}, {"0", "400"}, {"640", "-5"}, {"1000", "1000"}, {"12a", "400"}};
    std::string script = Shot(before) + Choose(kFileX, kResizeItem) + Shot(open);
    // Both fields are typed anew for each pair, so nothing is left over from the one before. The
    // Enter answers the error box; without it the next typing would meet the box instead of the
    // dialog.
    for (const auto& [width, height] : sizes)
        script += TypeInto(kWidthField, width) + TypeInto(kHeightField, height) + Tap(kSizeOk) + "key Enter\n";
    // The fields get their first values back before the shot, so that it can be compared with the
    // one taken when the dialog opened. The save after Cancel then writes the canvas size to a
    // file for the last check.
    script += TypeInto(kWidthField, "640") + TypeInto(kHeightField, "400") + Shot(refused) + Tap(kSizeCancel) +
              Shot(closed) + "key Alt-S\nkey Alt-X\n";
    const auto r = test::RunVelumark({.script = script, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, "stylink: box \"Error: Invalid Canvas size.\" [OK] -> 1"), 5) << r.err;
    EXPECT_EQ(Count(r.err, "Handling menu events"), 0) << "the box's status replaces the error";
    const auto o = test::ReadPbm(open), f = test::ReadPbm(refused), c = test::ReadPbm(closed),
               b = test::ReadPbm(before);
    ASSERT_TRUE(o && f && c && b);
    EXPECT_EQ(DifferOutsideTheFields(*f, *o), 0) << "the dialog is still up";
    EXPECT_EQ(c->rows, b->rows) << "Cancel restores the screen";
    EXPECT_EQ(PcxSize(DosFile(dir.path(), "NONAME.PCX")), std::make_pair(640, 400)) << "the canvas is as it was";
}

// The resized picture has a size no file has: leaving asks, drawn on or not.
TEST(MenuCommands, AResizedPictureCountsAsChanged) {
    const std::string resize = Choose(kFileX, kResizeItem), ok = Tap(kSizeOk);
    // `boxes` counts only questions answered with OK. The drawing needs two: one before the dialog
    // opens, because of the cleared view, and one at Exit, because of the resize. The first case
    // confirms an unchanged size and must still be asked once.
    const struct {
        const char* what;
        std::string script;
        int boxes;
    } cases[] = {
        {"a picture as it was opened", resize + ok + "key Alt-X\n" + kDiscardOk, 1},
        {"a drawing", kClearView + resize + kDiscardOk + ok + "key Alt-X\n" + kDiscardOk, 2},
        {"a smaller size", resize + TypeInto(kWidthField, "100") + ok + "key Alt-X\n" + kDiscardOk, 1},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto r = test::RunVelumark({.script = c.script, .args = {"noise.pcx"}, .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(Count(r.err, std::string(kDiscardBox) + " -> 2"), c.boxes) << c.what << "\n" << r.err;
    }
}

// The dialogs answer the keys: Enter presses the default button, Esc the Cancel
// (Help's OK); Canvas Size comes up with its width chosen, to be typed over.
TEST(MenuCommands, EnterAndEscPressTheDialogsButtons) {
    const std::string resize = Choose(kFileX, kResizeItem);
    // "type 90" goes in without a tap on the field: with the width chosen it replaces the 200,
    // whereas added to it the size would be another. In the last case the first Enter is refused
    // and the second closes the error box, so the dialog is still up when Alt-S saves 200 x 150.
    const struct {
        const char* what;
        std::string keys;
        int width, height;  // of the saved picture
        bool closed;        // the screen is as before the dialog (the canvas unchanged)
    } cases[] = {
        {"Help, Enter", "key F1\nkey Enter\n", 200, 150, true},
        {"Help, Esc", "key F1\nkey Esc\n", 200, 150, true},
        {"Canvas Size, typed width, Enter", resize + "type 90\nkey Enter\n", 90, 150, false},
        {"Canvas Size, Esc", resize + "type 90\nkey Esc\n", 200, 150, true},
        {"Canvas Size, Enter on a bad size keeps it up", resize + "type 0\nkey Enter\nkey Enter\n", 200, 150, false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
        const auto r = test::RunVelumark(
            {.script = Shot(before) + c.keys + Shot(after) + "key Alt-S\n", .args = {"noise.pcx"}, .cwd = dir.path()});
        EXPECT_EQ(r.status, 124) << c.what << "\n" << r.err;
        const auto b = test::ReadPbm(before), a = test::ReadPbm(after);
        ASSERT_TRUE(a && b) << c.what;
        // This checks both ways: the screens must be equal where `closed` is true and must differ
        // where it is false, either because the canvas became narrower or because the dialog is
        // still showing.
        EXPECT_EQ(a->rows == b->rows, c.closed) << c.what;
        EXPECT_EQ(PcxSize(DosFile(dir.path(), "NOISE.PCX")), std::make_pair(c.width, c.height)) << c.what;
    }
}

// The number fields' digits keep the inner margin of every field: the two columns
// inside the height field's frame (x 286) stay white beside "400".
TEST(MenuCommands, CanvasSizeDigitsKeepClearOfTheFrame) {
    test::TempDir dir;
    const auto shot = dir.path() / "shot.pbm";
    const auto r = test::RunVelumark({.script = Choose(kFileX, kResizeItem) + Shot(shot), .cwd = dir.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    const auto screen = test::ReadPbm(shot);
    ASSERT_TRUE(screen);
    // This anchors the positions used below. If the dialog moved, the two columns might be white
    // for the wrong reason, so the test stops here.
    ASSERT_TRUE(screen->Black(286, 196)) << "the frame";
    // Rows 191 to 202 leave out two rows at the top and bottom of the field, 189 to 204, and with
    // them its frame.
    for (int y = 191; y < 203; ++y)
        for (int x : {287, 288}) EXPECT_FALSE(screen->Black(x, y)) << x << "," << y;
    EXPECT_GT(screen->CountBlack(289, 191, 30, 12), 20) << "the digits";
}

TEST(MenuCommands, ResizeWithChangesAsksFirst) {
    test::TempDir dir;
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    // The first shot comes after the view is cleared, so that it already shows the change. Enter
    // then takes CANCEL, and the Alt-X at the end has to ask again, as the changes are still
    // there.
    const auto r = test::RunVelumark({.script = kClearView + Shot(before) + Choose(kFileX, kResizeItem) +
                                                "key Enter\n" + Shot(after) + "key Alt-X\n" + kDiscardOk,
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string(kDiscardBox) + " -> 1"), std::string::npos) << r.err;
    const auto b = test::ReadPbm(before), a = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    // Whole screens are compared, so a Canvas Size dialog that opened despite the CANCEL would
    // show up as a difference.
    EXPECT_EQ(a->rows, b->rows) << "CANCEL: no dialog";
}

}  // namespace
