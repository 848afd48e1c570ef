// Open, Save, Save As and Set Font in the real program, run headless, with the
// file-selection dialog chosen from the File menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/box_buttons.h"
#include "tests/support/drives.h"
#include "tests/support/forms.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// Alt-X with unsaved changes brings up the CANCEL and OK warning, and the tap takes its second
// button, OK. A script whose last save went through ends with a plain Alt-X instead, since no
// question comes then.
const std::string kExitDiscarding = "key Alt-X\n" + test::TapBoxButton("CANCEL", "OK", 2);
// OK in "NAME exists. Replace it?"
const std::string kReplace = test::TapBoxButton("CANCEL", "OK", 2);
// A stroke of the brush, so that the picture has changes.
const std::string kStroke = Drag({100, 100}, {150, 120});

// The line feed at the end makes this a complete script line, so it can be joined with + to the
// keys and taps around it.
std::string Shot(const std::filesystem::path& file) { return "shot " + file.string() + "\n"; }

// The title strip and the menu bar: what the title shows.
bool SameTitle(const test::Picture& a, const test::Picture& b) {
    // Sixteen rows, 0 to 15, are compared over the width of the first shot, so the second must be
    // at least as wide. Changes lower down, in the picture, do not count here; tests that need the
    // whole screen unchanged compare rows instead.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Black(x, y) != b.Black(x, y)) return false;
    return true;
}

// Counts the entries directly in the folder, subfolders as one each and without "." and "..".
// Screenshots saved in the same folder count too, so callers either keep them elsewhere, remove
// them first or include them in the number they expect.
int FilesIn(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Nothing is drawn before the Save As, so the copy can be held against the original byte for byte,
// and Alt-X leaves without a question.
TEST(FileCommands, SaveAsWritesThePictureUnderTheChosenNameAndShowsIt) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    const auto r = test::RunVelumark({.script = Shot(before) + Choose(kFileX, kSaveAsItem) +
                                                "type COPY.PCX\nkey Enter\n" + Shot(after) + "key Alt-X\n",
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "copy.pcx"));
    EXPECT_EQ(test::ReadFile(dir.path() / "copy.pcx"), test::ReadFile(noise)) << "the same picture, byte for byte";
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(SameTitle(*a, *b)) << "the title names the new file";
    // The whole 200 x 150 picture, from its corner 0, 0, must be seen at the view's origin; any
    // part of the dialog left on the screen would show up as differing pixels.
    EXPECT_EQ(test::DiffersFromNoise(*b, kViewX, kViewY, 0, 0, 200, 150), 0) << "the dialog is gone from the view";
}

// A typed name that no save could go to is never handed on as the picture's
// name: the dialog stays, a wildcard filtering its list (in the folder the name
// gives), a folder that is not there refused.
TEST(FileCommands, ATypedNameNoFileCanHaveKeepsTheDialog) {
    // After the typed name each script puts COPY.PCX into the same dialog and presses Enter. That
    // can save a file only if the dialog is still open, so the file that appears, and the folder
    // it is in, show what the first name did.
    const struct {
        const char* typed;
        const char* folder;   // where COPY.PCX, typed next, is saved
        const char* refused;  // the box the name gives
    } cases[] = {
        {"*.TXT", "", nullptr},
        {"SUB\\*.PCX", "SUB", nullptr},
        {"NOPE\\X.PCX", "", "Path not found"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        std::filesystem::create_directory(dir.path() / "SUB");
        // A refused name puts up a message box that takes one Enter before the dialog gets keys
        // again. The wildcard names raise no box, and an Enter sent for them would go to the
        // dialog itself.
        const std::string answer = c.refused != nullptr ? "key Enter\n" : "";
        const auto r =
            test::RunVelumark({.script = kStroke + Choose(kFileX, kSaveAsItem) + "type " + c.typed + "\nkey Enter\n" +
                                         answer + TypeInto(kFileName, "COPY.PCX") + "key Enter\nkey Alt-X\n",
                               .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.typed << "\n" << r.err;
        const std::string boxes =
            c.refused != nullptr ? std::string("stylink: box \"") + c.refused + "\" [Ok] -> 1\n" : std::string();
        // The whole log is compared, not searched. It therefore also shows that the final Alt-X
        // asked nothing, which means that the stroke was saved with COPY.PCX.
        EXPECT_EQ(r.err, boxes) << c.typed;
        // An empty folder adds nothing to the path: for "*.TXT" the file is looked for in the
        // run's own folder, and for "SUB\*.PCX" in SUB below it.
        EXPECT_TRUE(std::filesystem::exists(dir.path() / c.folder / "copy.pcx")) << c.typed;
    }
}

TEST(FileCommands, ACancelledSaveAsWritesNothingAndKeepsTheTitle) {
    const std::string cancels[] = {"key Esc\n", Tap(kFileCancel)};
    for (const std::string& cancel : cancels) {
        // The shots go to a folder of their own, so that the working folder holds NOISE.PCX alone
        // and a count of 1 proves that nothing was written.
        test::TempDir dir, shots;
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto before = shots.path() / "before.pbm", after = shots.path() / "after.pbm";
        // The stroke comes before the first shot, so both shots show it. It also has to outlive
        // the cancelled dialog, because the exit at the end answers the warning about unsaved
        // changes.
        const auto r = test::RunVelumark({.script = kStroke + Shot(before) + Choose(kFileX, kSaveAsItem) +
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
    // The list holds ".." and noise.pcx: a tap selects it, a second chooses it;
    // Down twice selects it, and Enter takes the File: field.
    const struct {
        const char* what;
        std::string open;
    } cases[] = {
        {"by pen", Choose(kFileX, kOpenItem) + Tap(FileListItem(1)) + Tap(FileListItem(1))},
        {"by keys", "key Alt-F\nkey Enter\nkey Down\nkey Down\nkey Enter\n"},
    };
    // Item 1 is the picture because item 0 is "..". This counts on the list leaving out
    // before.pbm, which is already in the folder when the dialog opens.
    for (const auto& c : cases) {
        test::TempDir dir;
        const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 300, 200);
        // Read before the run, because the run's own Save overwrites this file.
        const std::string original = test::ReadFile(noise);
        const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
        // No picture is named on the command line, so the view and the title can change only
        // through the dialog. The stroke after the second shot gives Save something that makes the
        // file differ.
        const auto r = test::RunVelumark(
            {.script = Shot(before) + c.open + Shot(after) + kStroke + "key Alt-S\nkey Alt-X\n", .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(test::DiffersFromNoise(*b, kViewX, kViewY, 0, 0, 300, 200), 0) << c.what;
        EXPECT_FALSE(SameTitle(*a, *b)) << c.what;
        EXPECT_NE(test::ReadFile(noise), original) << c.what << ": Save writes the opened file";
        // A picture that was never opened or named is saved as noname.pcx; finding that file would
        // mean that Open had shown the picture but not taken over its name.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "noname.pcx")) << c.what;
    }
}

// Unsaved changes: Open asks first, and CANCEL there opens no dialog.
TEST(FileCommands, OpenAsksBeforeTheChangesAreLost) {
    const std::string discardOk = test::TapBoxButton("CANCEL", "OK", 2);
    const struct {
        const char* what;
        // Enter in the warning box picks CANCEL, its first button, so the first case never reaches
        // the dialog. The second case gets past the warning and then leaves the dialog with Esc.
        std::string answer;
    } cases[] = {{"CANCEL", "key Enter\n"}, {"OK, then Esc in the dialog", discardOk + "key Esc\n"}};
    for (const auto& c : cases) {
        test::TempDir dir;
        test::WriteNoisePcx(dir.path(), "OTHER.PCX", 64, 64);
        const auto drawn = dir.path() / "drawn.pbm", after = dir.path() / "after.pbm";
        // OK in the warning does not yet throw the drawing away: as no file is chosen afterwards,
        // it must still be there, and still count as unsaved when the exit asks again.
        const auto r = test::RunVelumark(
            {.script = kStroke + Shot(drawn) + Choose(kFileX, kOpenItem) + c.answer + Shot(after) + kExitDiscarding,
             .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_NE(r.err.find("\"Warning: Changes will be lost.\" [CANCEL|OK]"), std::string::npos) << c.what;
        const auto a = test::ReadPbm(drawn), b = test::ReadPbm(after);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->rows, a->rows) << c.what << ": the drawing is still there";
    }
}

TEST(FileCommands, AFailedOpenKeepsPictureTitleAndName) {
    test::TempDir dir;
    const auto noise = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    test::WriteFile(dir.path() / "bad.pcx", "no picture");
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    // The first Enter takes BAD.PCX and the second answers the error box with CONTINUE, which has
    // to be gone before the second shot. The stroke and Alt-S then show which file the program
    // still regards as its own.
    const auto r = test::RunVelumark({.script = Shot(before) + Choose(kFileX, kOpenItem) + "type BAD.PCX\nkey Enter\n" +
                                                "key Enter\n" + Shot(after) + kStroke + "key Alt-S\nkey Alt-X\n",
                                      .args = {"noise.pcx"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\"Error 9023: Handling menu events\" [CONTINUE|EXIT] -> 1"), std::string::npos) << r.err;
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    // The whole screen is compared, so this covers the title as well as the picture.
    EXPECT_EQ(b->rows, a->rows);
    EXPECT_EQ(test::ReadFile(dir.path() / "bad.pcx"), "no picture") << "Save went to the picture's own file";
}

// Started without a file, the program saves under NONAME.PCX, and here a file of that name is left
// from before the run. Both runs use the same folder: the first must leave the file untouched, or
// the second would not start from the same state.
TEST(FileCommands, SaveAsksForTheNameBeforeReplacingAFileThisRunDidNotTouch) {
    test::TempDir dir;
    const auto old = test::WriteNoisePcx(dir.path(), "NONAME.PCX", 64, 64);
    const std::string yesterday = test::ReadFile(old);
    {
        // Alt-S opens the Save As dialog here instead of writing. Esc leaves the stroke unsaved,
        // so the exit has to answer the warning.
        const auto r =
            test::RunVelumark({.script = kStroke + "key Alt-S\nkey Esc\n" + kExitDiscarding, .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test::ReadFile(old), yesterday) << "Esc in the Save As dialog keeps the file";
    }
    {
        // Enter accepts the name the dialog offers, and the question about the existing file is
        // answered with OK. The plain Alt-X is enough because the picture has then been saved.
        const auto r = test::RunVelumark(
            {.script = kStroke + "key Alt-S\nkey Enter\n" + kReplace + "key Alt-X\n", .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(test::ReadFile(old), yesterday) << "the name confirmed, Save writes";
    }
}

// A file with a long host name, opened under its alias and saved back through
// the dialog: that file changes, and nothing else in its directory.
TEST(FileCommands, AFileOpenedUnderItsAliasIsSavedBackToItself) {
    // Both long names shorten to the same six letters: "Long Picture Name.pcx" and "Long Picture
    // Other.pcx" each give LONGPI before the ~1. The alias must lead to the first for reading and
    // for writing, and the .bak file, whose name starts with the alias itself, must stay as it is.
    test::TempDir dir;
    const auto name = test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    std::filesystem::rename(name, dir.path() / "Long Picture Name.pcx");
    test::WriteFile(dir.path() / "Long Picture Other.pcx", "other");
    test::WriteFile(dir.path() / "longpi~1.pcx.bak", "backup");
    const std::string original = test::ReadFile(dir.path() / "Long Picture Name.pcx");
    const auto opened = dir.path() / "opened.pbm";
    // The Save As types no name: Enter takes the one already in the field, the alias, and the file
    // it stands for exists, so the replace question has to be answered.
    const auto r =
        test::RunVelumark({.script = Choose(kFileX, kOpenItem) + "type LONGPI~1.PCX\nkey Enter\n" + Shot(opened) +
                                     kStroke + Choose(kFileX, kSaveAsItem) + "key Enter\n" + kReplace + "key Alt-X\n",
                           .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto shot = test::ReadPbm(opened);
    ASSERT_TRUE(shot);
    EXPECT_EQ(test::DiffersFromNoise(*shot, kViewX, kViewY, 0, 0, 200, 150), 0);
    EXPECT_NE(test::ReadFile(dir.path() / "Long Picture Name.pcx"), original);
    EXPECT_EQ(test::ReadFile(dir.path() / "Long Picture Other.pcx"), "other");
    EXPECT_EQ(test::ReadFile(dir.path() / "longpi~1.pcx.bak"), "backup");
    // The shot lies in the same folder and would be counted. Without it 3 files remain, the two
    // long names and the .bak; a save that had created a new file under the alias would make it 4.
    std::filesystem::remove(opened);
    EXPECT_EQ(FilesIn(dir.path()), 3);
}

// The chosen font draws what the text tool types next; a cancelled choice
// leaves the font as it was.
TEST(FileCommands, SetFontChoosesTheTextToolsFont) {
    const std::string typing = Tap(kText) + Tap({200, 200}) + "type Hello\n";
    const std::string chooseFont = Choose(kFileX, kSetFontItem);
    // The order matters below: shot 0 is the start font, shot 1 the chosen font and shot 2 the
    // cancelled choice, each from a fresh run with the same typing.
    const std::string scripts[] = {typing, chooseFont + "type ROMAN14.FNT\nkey Enter\n" + typing,
                                   chooseFont + "type ROMAN14.FNT\nkey Esc\n" + typing};
    test::Picture shots[3];
    for (int i = 0; i < 3; ++i) {
        test::TempDir dir;
        const auto r = test::RunVelumark({.script = scripts[i] + Shot(dir.path() / "text.pbm"), .cwd = dir.path()});
        // The scripts have no Alt-X, so the run stops when its input is used up, and the status is
        // then 124 instead of 0.
        EXPECT_EQ(r.status, 124) << r.err;
        const auto shot = test::ReadPbm(dir.path() / "text.pbm");
        ASSERT_TRUE(shot);
        shots[i] = *shot;
    }
    // The box runs from 190, 190 to 340, 230, around the tap at 200, 200 where the text starts.
    // Counting its black pixels is enough to tell two fonts apart without knowing the shape of any
    // letter.
    const int typed = shots[0].CountBlack(190, 190, 150, 40);
    EXPECT_GT(typed, 50) << "the start font drew";
    const int typedInFont = shots[1].CountBlack(190, 190, 150, 40);
    EXPECT_GT(typedInFont, 50) << "after the dialog the keys reach the text tool";
    EXPECT_NE(typedInFont, typed) << "the chosen font draws";
    EXPECT_EQ(shots[2].rows, shots[0].rows) << "Esc keeps the font";
}

// The selected part of the picture, written through the Edit menu's dialog, is
// what another run then opens.
TEST(FileCommands, CopyToFileWritesTheSelection) {
    test::TempDir dir;
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 300, 200);
    const auto r =
        test::RunVelumark({.script = Tap(kSelection) + Drag({100, 100}, {180, 150}) + Choose(kEditX, kCopyToFileItem) +
                                     "type SEL.PCX\nkey Enter\n" + kExitDiscarding,
                           .args = {"noise.pcx"},
                           .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "sel.pcx")) << r.err;

    // A second run opens the written file by name, so the test covers both that the file can be
    // read and that it holds the right pixels.
    const auto shot = dir.path() / "sel.pbm";
    const auto opened =
        test::RunVelumark({.script = Shot(shot) + "key Alt-X\n", .args = {"sel.pcx"}, .cwd = dir.path()});
    EXPECT_EQ(opened.status, 0) << opened.err;
    const auto s = test::ReadPbm(shot);
    ASSERT_TRUE(s);
    // The drag was given in screen coordinates, so its corner in the picture is 100 - kViewX, 100
    // - kViewY. From 100 to 180 and from 100 to 150 gives 80 x 50, which the second run shows at
    // the view's origin.
    EXPECT_EQ(test::DiffersFromNoise(*s, kViewX, kViewY, 100 - kViewX, 100 - kViewY, 80, 50), 0);
}

// The program file with module 1008 damaged, or without it.
std::filesystem::path ProgramWithDialogModule(const std::filesystem::path& dir, const test::Bytes* module) {
    std::vector<resfile::Resource> resources;
    for (resfile::Resource& r : test::ShippedResources()) {
        // A null module stands for the missing one, so it must be dealt with here, before the next
        // line reads through the pointer. The other resources go into the new file unchanged and
        // in their order.
        if (r.id == 1008 && module == nullptr) continue;
        if (r.id == 1008) r.data = *module;
        resources.push_back(std::move(r));
    }
    const auto program = test::WriteProgramFile(dir, resources);
    // The test starts this file as a program, so its owner needs the right to execute it.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

TEST(FileCommands, AModuleThatCannotBeLoadedIsReportedAndNothingElseHappens) {
    test::Bytes shipped;
    for (const resfile::Resource& r : test::ShippedResources())
        if (r.id == 1008) shipped = r.data;
    // Stops the test if module 1008 was not found: the bytes would then be empty, and changing the
    // first of them below would reach outside the vector.
    ASSERT_GT(shipped.size(), 1000u);
    test::Bytes noMz = shipped, cut = shipped;
    // A DOS program file starts with the letters MZ; changing the first is enough to spoil the
    // signature while the length stays right.
    noMz[0] = 'X';
    cut.resize(cut.size() / 2);
    const test::Bytes noEntry = test::ModuleResource(test::ReadBytes(VELUMARK_BLANK_MODULE));
    struct Case {
        const char* what;
        const test::Bytes* module;
        int code;
        std::string command;
    };
    // A module that is there but cannot be used gives 9107, and one that is absent gives 9102. The
    // commands vary as well, since Open, Save As and Set Font all depend on this one module.
    const Case cases[] = {
        {"no MZ", &noMz, 9107, Choose(kFileX, kOpenItem)},
        {"cut short", &cut, 9107, Choose(kFileX, kSaveAsItem)},
        {"no entry", &noEntry, 9107, Choose(kFileX, kSetFontItem)},
        {"missing", nullptr, 9102, Choose(kFileX, kOpenItem)},
    };
    for (const Case& c : cases) {
        // The program file and the shots go to bin, which leaves the working folder empty, so that
        // a count of 0 shows that the failed command created nothing.
        test::TempDir bin, dir;
        const auto program = ProgramWithDialogModule(bin.path(), c.module);
        const auto before = bin.path() / "before.pbm", after = bin.path() / "after.pbm";
        // The Enter answers the error box with CONTINUE; the second shot has to come after it, or
        // the box would be in the picture.
        const auto r =
            test::RunVelumark({.script = Shot(before) + c.command + "key Enter\n" + Shot(after) + "key Alt-X\n",
                               .cwd = dir.path(),
                               .binary = program});
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        const std::string box =
            "stylink: box \"Error " + std::to_string(c.code) + ": Handling menu events\" [CONTINUE|EXIT] -> 1";
        EXPECT_NE(r.err.find(box), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_EQ(FilesIn(dir.path()), 0) << c.what;
        const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->rows, a->rows) << c.what;
    }
}

}  // namespace

namespace {

// Writing onto a file that is there asks first. Esc and Enter keep the file and
// open the dialog again on the name typed; OK replaces it.
TEST(FileCommands, SaveAsAndCopyToFileAskBeforeReplacingAFile) {
    // The log gives the number of the button taken: 1 is CANCEL, which both Esc and Enter choose,
    // and 2 is OK. Each case lists the boxes it expects in order, so a question too many or too
    // few fails.
    const std::string question = "stylink: box \"ABC.PCX exists. Replace it?\" [CANCEL|OK] -> ";
    const std::string saveAs = kStroke + Choose(kFileX, kSaveAsItem) + "type abc.pcx\nkey Enter\n";
    const std::string copyToFile = Tap(kSelection) + Drag(Canvas(20, 30), Canvas(119, 49)) +
                                   Choose(kEditX, kCopyToFileItem) + "type abc.pcx\nkey Enter\n";
    const struct {
        std::string what, script;
        bool replaced;
        std::string boxes;
    } cases[] = {
        {"Esc, then the dialog's Esc", saveAs + "key Esc\nkey Esc\n" + kExitDiscarding, false,
         question + "1\nstylink: box \"Warning: Changes will be lost.\" [CANCEL|OK] -> 2\n"},
        {"Enter, then the dialog's Enter on the name still typed, then OK",
         saveAs + "key Enter\nkey Enter\n" + kReplace, true, question + "1\n" + question + "2\n"},
        {"Copy to File, OK", copyToFile + kReplace, true, question + "2\n"},
        {"Copy to File, Esc", copyToFile + "key Esc\nkey Esc\n", false, question + "1\n"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const auto abc = test::WriteNoisePcx(dir.path(), "ABC.PCX", 64, 64);
        const std::string before = test::ReadFile(abc);
        test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
        const auto r = test::RunVelumark({.script = c.script, .args = {"NOISE.PCX"}, .cwd = dir.path()});
        // Some scripts end without leaving the program, which adds a line about the ended input;
        // the log is cut there. If that line is absent, find gives npos and substr keeps the whole
        // log.
        EXPECT_EQ(r.err.substr(0, r.err.find("stylink: input script ended")), c.boxes) << c.what;
        EXPECT_EQ(test::ReadFile(abc) != before, c.replaced) << c.what;
        // Replaced or kept, the file must still be a PCX that another program can read, so a
        // half-written one fails here.
        EXPECT_EQ(test::RunCommand({"pcxtoppm", abc.string()}).status, 0) << c.what;
    }
}

// The dialog closes only on a name a DOS file can have: other names are refused
// with a message of their own and the dialog stays; a folder's name is entered.
TEST(FileCommands, NamesNoSaveCanUseKeepTheDialogOpen) {
    // A DOS name has at most eight characters, one dot and at most three more. The first name has
    // 13 before the dot, the second has a space and the third has two dots.
    for (const char* name : {"toolongname12.pcx", "a b.pcx", "x.y.z"}) {
        test::TempDir dir;
        const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
        // The first Enter hands in the name, the second closes the message and Esc leaves the
        // dialog, which must still be open to take it. Otherwise Esc would go elsewhere and the
        // log or the shots could differ.
        const auto r =
            test::RunVelumark({.script = kStroke + Shot(before) + Choose(kFileX, kSaveAsItem) + "type " + name +
                                         "\nkey Enter\nkey Enter\nkey Esc\n" + Shot(after) + kExitDiscarding,
                               .cwd = dir.path()});
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(r.err,
                  "stylink: box \"Invalid file name\" [Ok] -> 1\n"
                  "stylink: box \"Warning: Changes will be lost.\" [CANCEL|OK] -> 2\n")
            << name;
        EXPECT_EQ(FilesIn(dir.path()), 2) << name << ": only the two shots";
        const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(SameTitle(*a, *b)) << name;
    }
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    // The first Enter must enter SUB and keep the dialog open with the field ready for a new name.
    // The second name has no folder in it, so finding it in sub proves that the dialog had moved
    // there.
    const auto r = test::RunVelumark(
        {.script = kStroke + Choose(kFileX, kSaveAsItem) + "type SUB\nkey Enter\ntype in.pcx\nkey Enter\n",
         .cwd = dir.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(test::RunCommand({"pcxtoppm", (dir.path() / "sub" / "in.pcx").string()}).status, 0)
        << "the folder was entered and the picture saved in it";
}

// A Save As whose write fails keeps the picture's name and title; the next Save
// asks for a name instead of writing the old file unasked.
TEST(FileCommands, AFailedSaveAsKeepsTheNameAndTheNextSaveAsks) {
    test::TempDir dir;
    const auto old = test::WriteNoisePcx(dir.path(), "OLD.PCX", 64, 64);
    const std::string yesterday = test::ReadFile(old);
    // A link to a file no save can replace, whatever the user's rights.
    std::filesystem::create_symlink("/proc/version", dir.path() / "new.pcx");
    const auto before = dir.path() / "before.pbm", after = dir.path() / "after.pbm";
    // The link makes new.pcx an existing file, so the replace question comes first and OK answers
    // it. The write then fails, and Enter takes CONTINUE in the error box. Alt-S must now open the
    // dialog, and Esc leaves it with the stroke still unsaved.
    const auto r = test::RunVelumark({.script = kStroke + Shot(before) + Choose(kFileX, kSaveAsItem) +
                                                "type new.pcx\nkey Enter\n" + kReplace + "key Enter\n" + Shot(after) +
                                                "key Alt-S\nkey Esc\n" + kExitDiscarding,
                                      .args = {"OLD.PCX"},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    // The two lines must follow each other directly: no box may come between the failed write and
    // the warning on exit, so the Save in between neither failed nor asked to replace anything.
    EXPECT_NE(r.err.find("Handling menu events\" [CONTINUE|EXIT] -> 1\n"
                         "stylink: box \"Warning: Changes will be lost.\""),
              std::string::npos)
        << "Save opened the dialog, whose Esc wrote nothing: " << r.err;
    EXPECT_EQ(test::ReadFile(old), yesterday);
    const auto a = test::ReadPbm(before), b = test::ReadPbm(after);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SameTitle(*a, *b));
}

}  // namespace
