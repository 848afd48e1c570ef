// The file-selection module in the real platform: where it starts, what it lists,
// what it returns, and what it leaves as it found it. The cases that look inside
// open the form first, so the dialog leaves it open to be read after.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/dos/directories.h"
#include "src/platform/fields.h"
#include "src/platform/lists.h"
#include "src/platform/modules.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "src/shell/file_dialog.h"
#include "tests/support/drives.h"
#include "tests/support/editor.h"
#include "tests/support/places.h"

namespace {

using namespace test::places;

// RunDialog opens this form before the dialog starts and reads its parts afterwards. The last test
// looks it up to show that no window of it stays open.
constexpr u16 kForm = 0x0bbe;

// What one run of the dialog leaves behind, copied out while the form is still open, so that it
// can be compared after the window and the machine are gone.
struct Outcome {
    u8 chosen = 0;
    std::string result;  // the name buffer afterwards
    std::vector<std::string> files;
    // Items count from 1, and 0 means that none is selected. With "..", "SUB" and "ZOO" listed, 2
    // is "SUB".
    u16 selected = 0;  // in the file list
    std::string directoryLine, nameField, drive;
    std::string title;  // the form's own, as the window record holds it afterwards
    bool caretShown = false;
    i16 caretX = 0, caretY = 0;
};

// Goes from the field's id to its handle, from there to its record, and copies the text out of the
// record. The window must still be open.
std::string FieldText(u16 window, u16 id) {
    char text[80];
    u16 error = 0;
    GetFieldText(GetFieldRecord(window, GetFieldHandle(window, id)), text, sizeof text, &error);
    return text;
}

// Runs the dialog as Open does, with `script` as the user.
Outcome RunDialog(const std::string& script, const char* start, const char* filter = "*.pcx") {
    // The script has to hold the user's whole input up front, including the key or tap that ends
    // the dialog, because RunFileDialog returns only then. The machine is new for each run, but
    // the drives belong to the caller and keep their files between runs.
    test::EditorMachine m(script);
    // A shown caret at an uncommon place, so that one put back by the dialog can be told from one
    // left at a default.
    SetCaretPosition(123, 45);
    ShowCaret(1);
    u16 error = 0;
    const u16 window = OpenForm(kForm, &error);
    EXPECT_EQ(error, 0);
    Outcome o;
    // Carries the start value in and the chosen path out. `start` must fit with its terminator, as
    // strcpy checks no length.
    char buffer[80];
    std::strcpy(buffer, start);
    o.chosen = RunFileDialog("Open File", buffer, filter, &error);
    EXPECT_EQ(error, 0);
    o.result = buffer;
    u8* files = GetListRecord(window, GetListHandle(window, 0x0bbd));
    char item[80];
    // Items are read from number 1 up until one gives no text, which marks the end of the list.
    for (u16 i = 1; GetListItemText(files, i, item, sizeof item) > 0; ++i) o.files.push_back(item);
    o.selected = GetListSelection(files);
    o.directoryLine = FieldText(window, 0x0bbb);
    o.nameField = FieldText(window, 0x0bbc);
    u8* drives = GetListRecord(window, GetListHandle(window, 0x0bba));
    // The drive is read through the list's selection, so it tells what the list shows as current,
    // which may differ from the directory line if the two fall out of step.
    GetListItemText(drives, GetListSelection(drives), item, sizeof item);
    o.drive = item;
    // The title is reached through a far pointer in the window record and copied by the length
    // stored beside it, not up to a terminator.
    const u8* record = GetWindowInfo(window);
    o.title.assign(static_cast<const char*>(dos::PeekFar(record, port_record::kTitle)),
                   port_record::kTitleLength.Get(record));
    o.caretShown = IsCaretVisible() != 0;
    GetCaretPosition(&o.caretX, &o.caretY);
    // Must come after the reads above: the window handle and the records taken from it belong to
    // the open form.
    CloseForm(window);
    return o;
}

// Drives count from 1 here, so 3 is C: and 4 is D:. A failed call gives "?", which matches no
// directory the tests expect.
std::string CurrentDirectory(int drive) {
    char path[80];
    return dos::GetCurrentDirectory(static_cast<u8>(drive), path) == 0 ? path : "?";
}

// Only the DOS machine is set up, without the platform an EditorMachine brings. The module is
// loaded and entered directly through its exported function.
TEST(SelectFile, WithoutAPlatformItSaysSoAndEndsWith255) {
    dos::Machine machine;
    // The call ends the process, so it runs in a child. A death test matches its pattern against
    // stderr alone, hence the dup2 that sends stdout there. The pattern is anchored at both ends,
    // so the message must be the whole output.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            void* module = dlopen(VELUMARK_SELECT_FILE_MODULE, RTLD_NOW | RTLD_LOCAL);
            const auto selectFile = reinterpret_cast<SelectFileEntry>(dlsym(module, "SelectFile"));
            char name[80] = "NONAME.PCX";
            u16 error = 0;
            selectFile(name, "Open File", name, "*.pcx", &error);
        },
        testing::ExitedWithCode(255), "^Stylora not present\r\n$");
}

// A start value is split at its last backslash: what stands before it is the folder, the rest goes
// into the name field. Without a drive it is taken on C:.
TEST(SelectFile, StartsWhereTheStartValueSays) {
    test::TestDrives drives;
    for (const char* font : {"roman14.fnt", "swiss12.fnt"}) test::WriteFile(drives.data() / "FONTS" / font, "x");
    test::WriteFile(drives.c() / "noname.pcx", "x");
    {
        // The trailing backslash leaves no name, so the name field starts empty. The mixed-case
        // folder is shown in capitals.
        const Outcome o = RunDialog("key Esc\n", "\\Stylink\\Fonts\\", "*.fnt");
        EXPECT_EQ(o.directoryLine, "C:\\STYLINK\\FONTS");
        EXPECT_EQ(o.nameField, "");
        EXPECT_EQ(o.files, (std::vector<std::string>{"..", "roman14.fnt", "swiss12.fnt"}));
    }
    {
        const Outcome o = RunDialog("key Esc\n", "NONAME.PCX");
        EXPECT_EQ(o.directoryLine, "C:\\");
        EXPECT_EQ(o.nameField, "NONAME.PCX");
        // A root has no ".." entry. STYLINK is listed although it does not match *.pcx, since the
        // filter applies to files and not to folders.
        EXPECT_EQ(o.files, (std::vector<std::string>{"STYLINK", "noname.pcx"}));
        // The start name is looked up in the list with case counting: "NONAME.PCX" does not find
        // "noname.pcx", so nothing is selected.
        EXPECT_EQ(o.selected, 0) << "the list is in lower case";
    }
}

TEST(SelectFile, CancelAndEscLeaveTheBufferAndTheChosenPlaceJoinsOneBackslash) {
    struct Case {
        const char* what;
        std::string script;
        const char* start;
        u8 chosen;
        const char* result;
    };
    // Typing replaces the name the field starts with: B.PCX over A.PCX gives B.PCX. A root already
    // ends in a backslash and gets no second one, while C:\PICS gets one before the name. In the
    // list the first tap selects and the second on the same row accepts. A refused name needs one
    // Enter to submit it, one to answer the box and Esc to leave.
    const Case cases[] = {
        {"Esc", "type OTHER.PCX\nkey Esc\n", "C:\\PICS\\A.PCX", 0, "C:\\PICS\\A.PCX"},
        {"Cancel", "type OTHER.PCX\n" + Tap(kFileCancel), "C:\\PICS\\A.PCX", 0, "C:\\PICS\\A.PCX"},
        {"Enter at a root", "key Enter\n", "NONAME.PCX", 1, "C:\\NONAME.PCX"},
        {"OK below it", "type B.PCX\n" + Tap(kFileOk), "C:\\PICS\\A.PCX", 1, "C:\\PICS\\B.PCX"},
        {"a file chosen in the list", Tap(FileListItem(1)) + Tap(FileListItem(1)), "\\PICS\\", 1, "C:\\PICS\\a.pcx"},
        {"a start name no DOS file can have is refused, not cut to another's", "key Enter\nkey Enter\nkey Esc\n",
         "C:\\PICS\\LONGER THAN 8.3.PCX", 0, "C:\\PICS\\LONGER THAN 8.3.PCX"},
        {"an empty File: field does nothing", "key Enter\n" + Tap(kFileOk) + "key Esc\n", "\\PICS\\", 0, "\\PICS\\"},
    };
    for (const Case& c : cases) {
        // New drives for each case, so that no case sees files or current directories left by
        // another.
        test::TestDrives drives;
        test::WriteFile(drives.c() / "pics" / "a.pcx", "x");
        const Outcome o = RunDialog(c.script, c.start);
        EXPECT_EQ(o.chosen, c.chosen) << c.what;
        EXPECT_EQ(o.result, c.result) << c.what;
    }
}

// The dialog runs under the caller's "Open File", yet the form must hold its own "Select File"
// afterwards. The caret values are those RunDialog set before the call.
TEST(SelectFile, TheFormsTitleAndTheCaretComeBack) {
    test::TestDrives drives;
    const Outcome o = RunDialog("key Esc\n", "NONAME.PCX");
    EXPECT_EQ(o.title, "Select File");
    EXPECT_TRUE(o.caretShown);
    EXPECT_EQ(o.caretX, 123);
    EXPECT_EQ(o.caretY, 45);
}

TEST(SelectFile, ApplyListsWhatTheFilterMatches) {
    struct Case {
        const char* what;
        std::string filter;
        std::vector<std::string> files;
    };
    // ".." and OLD stay listed under all three filters, as folders are not filtered. To get an
    // empty filter, one letter is typed and deleted again. The file "c" has no extension and still
    // matches *.*.
    const Case cases[] = {
        {"the caller's", "", {"..", "OLD", "a.pcx"}},
        {"a typed one", TypeInto(kFilter, "*.txt") + Tap(kApply), {"..", "OLD", "b.txt"}},
        {"an empty one is *.*",
         TypeInto(kFilter, "x") + "key Backspace\n" + Tap(kApply),
         {"..", "OLD", "a.pcx", "b.txt", "c"}},
    };
    for (const Case& c : cases) {
        test::TestDrives drives;
        for (const char* name : {"a.pcx", "b.txt", "c"}) test::WriteFile(drives.c() / "pics" / name, "x");
        // Made in lower case on the host but expected as OLD: the list shows folders in capitals
        // and files in small letters.
        std::filesystem::create_directories(drives.c() / "pics" / "old");
        EXPECT_EQ(RunDialog(c.filter + "key Esc\n", "C:\\PICS\\").files, c.files) << c.what;
    }
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "b.txt", "x");
    EXPECT_EQ(RunDialog("key Esc\n", "C:\\PICS\\", "").files, (std::vector<std::string>{"..", "b.txt"}))
        << "an empty filter from the caller is *.* too";
}

TEST(SelectFile, GoingUpSelectsTheDirectoryLeft) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "sub" / "a.pcx", "x");
    // A second folder sorted after SUB, so that selecting the last item instead of the folder just
    // left would fail the test.
    test::WriteFile(drives.c() / "pics" / "zoo" / "b.pcx", "x");
    // Row 0 is "..": the first tap selects it, the second enters it.
    const std::string up = Tap(FileListItem(0)) + Tap(FileListItem(0));
    const Outcome o = RunDialog(up + "key Esc\n", "C:\\PICS\\SUB\\");
    EXPECT_EQ(o.directoryLine, "C:\\PICS");
    EXPECT_EQ(o.files, (std::vector<std::string>{"..", "SUB", "ZOO"}));
    // Counted from 1, this is "SUB", the folder the dialog came from.
    EXPECT_EQ(o.selected, 2);
}

TEST(SelectFile, ALongDirectoryShowsItsTail) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.c() / "abcdefgh" / "abcdefgh" / "abcdefgh");
    struct Case {
        const char* start;
        const char* line;
    };
    // The line holds a path of 20 characters whole: "C:" and two folders are 2 + 9 + 9. A third
    // folder makes 29, so the drive and the first folder give way to three dots.
    const Case cases[] = {
        {"\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\", "...\\ABCDEFGH\\ABCDEFGH"},
        {"\\ABCDEFGH\\ABCDEFGH\\", "C:\\ABCDEFGH\\ABCDEFGH"},  // 20 characters: all of it
    };
    for (const Case& c : cases) EXPECT_EQ(RunDialog("key Esc\n", c.start).directoryLine, c.line) << c.start;
}

TEST(SelectFile, TypedNamesWithPlacesOfTheirOwnAreResolved) {
    struct Case {
        const char* typed;
        u8 chosen;
        const char* result;
    };
    // Places are resolved against C:\PICS. Going up more levels than there are stops at the root,
    // and a "." step is dropped. In d:cat.pcx the drive letter is capitalised while the name keeps
    // its case. CAT.PCX is not created in these cases: a name to save under need not exist yet.
    const Case cases[] = {
        {"D:\\CAT.PCX", 1, "D:\\CAT.PCX"},         {"d:cat.pcx", 1, "D:\\cat.pcx"},
        {"..\\CAT.PCX", 1, "C:\\CAT.PCX"},         {"SUB\\CAT.PCX", 1, "C:\\PICS\\SUB\\CAT.PCX"},
        {"..\\..\\..\\CAT.PCX", 1, "C:\\CAT.PCX"}, {"\\OTHER\\.\\CAT.PCX", 1, "C:\\OTHER\\CAT.PCX"},
    };
    for (const Case& c : cases) {
        test::TestDrives drives;
        // The places named are there: a typed name into a folder that is not is refused.
        std::filesystem::create_directories(drives.c() / "pics" / "sub");
        std::filesystem::create_directories(drives.c() / "other");
        const Outcome o = RunDialog(std::string("type ") + c.typed + "\nkey Enter\n", "C:\\PICS\\A.PCX");
        EXPECT_EQ(o.chosen, c.chosen) << c.typed;
        EXPECT_EQ(o.result, c.result) << c.typed;
    }
}

TEST(SelectFile, ATypedDirectoryIsEnteredAndAPathThatCannotBeIsRefused) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "sub" / "a.pcx", "x");
    {
        // The trailing backslash makes the typed text a folder: Enter moves the dialog there and
        // keeps it open, so Esc must still end it, with nothing chosen.
        const Outcome o = RunDialog("type SUB\\\nkey Enter\nkey Esc\n", "C:\\PICS\\");
        EXPECT_EQ(o.directoryLine, "C:\\PICS\\SUB");
        EXPECT_EQ(o.files, (std::vector<std::string>{"..", "a.pcx"}));
        EXPECT_EQ(o.chosen, 0);
    }
    // A path longer than a name buffer holds would be another file's.
    std::string tooLong;
    for (int i = 0; i < 8; ++i) tooLong += "ABCDEFGH\\";
    const struct {
        std::string typed;
        const char* box;
    } refused[] = {{"Q:\\CAT.PCX", "Drive not ready"}, {tooLong + "X.PCX", "Path not found"}};
    // The first Enter submits the name, the second answers the message box, and Esc leaves the
    // dialog. The boxes are checked through the log lines they write to stderr, where 1 is the
    // number of the pressed button.
    for (const auto& c : refused) {
        testing::internal::CaptureStderr();
        const Outcome o = RunDialog("type " + c.typed + "\nkey Enter\nkey Enter\nkey Esc\n", "C:\\PICS\\");
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_NE(boxes.find(std::string("stylink: box \"") + c.box + "\" [Ok] -> 1"), std::string::npos) << boxes;
        EXPECT_EQ(o.chosen, 0) << c.typed;
        EXPECT_EQ(o.result, "C:\\PICS\\") << c.typed;
    }
}

// A typed place that fails leaves the dialog on the drive, folder and list it
// shows: what is typed or picked next is looked for there, never on the drive the
// failed place named.
TEST(SelectFile, ATypedPlaceThatFailsLeavesTheDialogWhereItWas) {
    // D: itself is there and only the folder is missing, so the failure comes after the drive has
    // been accepted. The second Enter answers the box.
    const std::string failed = "type D:\\NOSUCH\\\nkey Enter\nkey Enter\n";
    struct Case {
        std::string then;
        u8 chosen;
        const char* result;
    };
    // The next name is typed, then picked from the list, and last is another failing place that
    // also carries a filter. After that one, neither its drive nor its filter may stay in force.
    const Case cases[] = {
        {TypeInto(kFileName, "zz.pcx") + "key Enter\n", 1, "C:\\PICS\\zz.pcx"},
        {Tap(FileListItem(1)) + Tap(FileListItem(1)), 1, "C:\\PICS\\same.pcx"},
        {TypeInto(kFileName, "D:\\NOSUCH\\*.PCX") + "key Enter\nkey Enter\nkey Esc\n", 0, "C:\\PICS\\"},
    };
    for (const Case& c : cases) {
        test::TestDrives drives;
        test::WriteFile(drives.c() / "pics" / "same.pcx", "x");
        // The same name on both drives: a pick looked up on D: would succeed too, and only the
        // drive letter in the result would give it away. other.pcx would appear if the list had
        // been filled from D:.
        test::WriteFile(drives.d() / "same.pcx", "x");
        test::WriteFile(drives.d() / "other.pcx", "x");
        testing::internal::CaptureStderr();
        const Outcome o = RunDialog(failed + c.then, "C:\\PICS\\");
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_NE(boxes.find("stylink: box \"Path not found\" [Ok] -> 1"), std::string::npos) << boxes;
        EXPECT_EQ(o.chosen, c.chosen) << c.then;
        EXPECT_EQ(o.result, c.result) << c.then;
        EXPECT_EQ(o.drive, "C:") << c.then;
        EXPECT_EQ(o.directoryLine, "C:\\PICS") << c.then;
        EXPECT_EQ(o.files, (std::vector<std::string>{"..", "same.pcx"})) << c.then;
    }
}

TEST(SelectFile, ChangingDriveFromTheList) {
    test::TestDrives drives;
    test::WriteFile(drives.d() / "d.pcx", "x");
    // Row 0 is C: and row 1 is D:. As in the file list, the second tap on the row accepts it.
    const std::string chooseD = Tap(DriveListItem(1)) + Tap(DriveListItem(1));
    {
        const Outcome o = RunDialog(chooseD + "key Esc\n", "NONAME.PCX");
        EXPECT_EQ(o.directoryLine, "D:\\");
        EXPECT_EQ(o.files, (std::vector<std::string>{"d.pcx"}));
        EXPECT_EQ(o.drive, "D:");
    }
    {
        // An empty folder lists nothing, and nothing is sorted.
        std::filesystem::remove(drives.d() / "d.pcx");
        const Outcome o = RunDialog(chooseD + "key Esc\n", "NONAME.PCX");
        EXPECT_EQ(o.directoryLine, "D:\\");
        // A root has no "..", so with its one file removed the list is completely empty.
        EXPECT_TRUE(o.files.empty());
    }
    {
        // Without its host directory the drive cannot be read. The Enter in the script answers the
        // resulting box.
        std::filesystem::remove_all(drives.d());
        testing::internal::CaptureStderr();
        const Outcome o = RunDialog(chooseD + "key Enter\nkey Esc\n", "NONAME.PCX");
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_NE(boxes.find("stylink: box \"Drive not ready\" [Ok] -> 1"), std::string::npos) << boxes;
        EXPECT_EQ(o.directoryLine, "C:\\");
        EXPECT_EQ(o.drive, "C:") << "the list shows the drive the dialog is on";
    }
}

TEST(SelectFile, TheProgramsDrivesAndDirectoriesAreAsBefore) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.c() / "pics");
    std::filesystem::create_directories(drives.d() / "art" / "old");
    // Both drives get a current directory other than the root and other than the places the
    // scripts visit, so a change that is not undone shows up.
    ASSERT_EQ(dos::ChangeDirectory("C:\\PICS"), 0);
    ASSERT_EQ(dos::ChangeDirectory("D:\\ART"), 0);
    // One script moves about on D: and is cancelled, the other accepts a file there: both ways out
    // must restore the drive and the directories.
    const std::string scripts[] = {
        "type D:\\ART\\OLD\\\nkey Enter\ntype ..\\..\\\nkey Enter\nkey Esc\n",
        "type D:\\ART\\OLD\\X.PCX\nkey Enter\n",
    };
    for (const std::string& script : scripts) {
        RunDialog(script, "\\");
        // DOS counts the current drive from 0, so C: is 2 here, but takes 3 for C: when asked for
        // a directory. That answer has neither drive nor leading backslash.
        EXPECT_EQ(dos::GetCurrentDrive(), 2) << script;
        EXPECT_EQ(CurrentDirectory(3), "PICS") << script;
        EXPECT_EQ(CurrentDirectory(4), "ART") << script;
    }
}

// A directory as hosts have them: long, mixed-case and non-8.3 names, folders,
// and hundreds of files. Everything is listed, and every kind can be reached.
class CrowdedDirectory : public testing::Test {
protected:
    void SetUp() override {
        // The three-digit numbers make the order by name the same as the order by number, so
        // p499.pcx is the last file.
        for (int i = 0; i < 500; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%03d.pcx", i);
            test::WriteFile(drives.c() / "crowd" / name, "x");
        }
        // Long Picture Name.pcx loses its spaces and is cut to six letters and ~1, as is the
        // nine-letter MixedCase. Cat.Pcx fits 8.3 and only changes case. notes.txt is there to be
        // filtered out.
        for (const char* name : {"Long Picture Name.pcx", "MixedCase.PCX", "Cat.Pcx", "notes.txt"})
            test::WriteFile(drives.c() / "crowd" / name, "x");
        for (const char* name : {"Sub Dir", "old", "Archive2026"})
            std::filesystem::create_directories(drives.c() / "crowd" / name);
    }
    // Built anew for each test of the fixture, before SetUp fills it.
    test::TestDrives drives;
};

TEST_F(CrowdedDirectory, EveryEntryIsListedDirectoriesFirst) {
    const Outcome o = RunDialog("key Esc\n", "C:\\CROWD\\");
    // "..", three folders, and 500 numbered files plus the three other pictures.
    ASSERT_EQ(o.files.size(), 1u + 3 + 503);
    EXPECT_EQ(std::vector<std::string>(o.files.begin(), o.files.begin() + 4),
              (std::vector<std::string>{"..", "ARCHIV~1", "OLD", "SUBDIR~1"}));
    // Sorting goes by the names as shown, aliases included, not by the host's long names.
    EXPECT_EQ(std::vector<std::string>(o.files.begin() + 4, o.files.begin() + 8),
              (std::vector<std::string>{"cat.pcx", "longpi~1.pcx", "mixedc~1.pcx", "p000.pcx"}));
    EXPECT_EQ(o.files.back(), "p499.pcx");
    EXPECT_TRUE(std::is_sorted(o.files.begin() + 4, o.files.end()));
}

TEST_F(CrowdedDirectory, EachKindIsReachedByPenAndByKeys) {
    // The row is counted from 0 at the top of the visible part, so the same row means another item
    // once the list has scrolled.
    const auto twice = [](int row) { return Tap(FileListItem(row)) + Tap(FileListItem(row)); };
    struct Case {
        const char* what;
        std::string script;
        const char* result;
    };
    // Down, Up and the page keys move in the list, while Home and End are the
    // File: field's. The list shows 20 rows; at its end the last item is on the
    // last row.
    std::string toEnd;
    // 507 items at 20 rows are fewer than 26 pages, so 30 presses reach the end with some to
    // spare, and those must leave the last item selected.
    for (int i = 0; i < 30; ++i) toEnd += "key PgDn\n";
    // From no selection the first Down takes "..", so the fifth lands on cat.pcx, behind the three
    // folders. After the paging, p499.pcx is on row 19 and row 18 is p498.pcx. A typed alias comes
    // back in the case it was typed in, a picked one as the list shows it.
    const Case cases[] = {
        {"an aliased file by pen", twice(5), "C:\\CROWD\\longpi~1.pcx"},
        {"an aliased file by its alias typed", "type MIXEDC~1.PCX\nkey Enter\n", "C:\\CROWD\\MIXEDC~1.PCX"},
        {"the first file by keys", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n",
         "C:\\CROWD\\cat.pcx"},
        {"the last file by keys", toEnd + "key Enter\n", "C:\\CROWD\\p499.pcx"},
        {"one near the end by pen", toEnd + twice(18), "C:\\CROWD\\p498.pcx"},
        {"an aliased folder by pen", twice(3) + twice(1), "C:\\CROWD\\SUBDIR~1\\a.pcx"},
        {"an aliased folder by keys", "type SUBDIR~1\\\nkey Enter\n" + twice(1), "C:\\CROWD\\SUBDIR~1\\a.pcx"},
    };
    test::WriteFile(drives.c() / "crowd" / "Sub Dir" / "a.pcx", "x");
    for (const Case& c : cases) {
        const Outcome o = RunDialog(c.script, "C:\\CROWD\\");
        EXPECT_EQ(o.chosen, 1) << c.what;
        EXPECT_EQ(o.result, c.result) << c.what;
    }
}

// Far memory and the host's own: the module, the form, the title's copy, the
// saved screen and the listing all go when the dialog does.
TEST(SelectFile, AThousandDialogsLeaveFarMemoryAsItWas) {
    test::TestDrives drives;
    for (int i = 0; i < 20; ++i) test::WriteFile(drives.c() / ("f" + std::to_string(i) + ".pcx"), "x");
    constexpr int kDialogs = 1000;
    // One Esc for each dialog, as they all run on the same machine.
    std::string script;
    for (int i = 0; i < kDialogs; ++i) script += "key Esc\n";
    // RunDialog is not used here: it would open the form beforehand, whereas here the dialog has
    // to open and close it itself.
    test::EditorMachine m(script);
    dos::Arena& memory = m.machine().Memory();
    // Taken once the machine is up, so that memory held by the canvas window and its modules
    // counts as the starting level.
    const std::size_t before = memory.LiveBytes();
    const std::size_t modules = m.platform().modules.loaded.size();
    for (int i = 0; i < kDialogs; ++i) {
        char name[80] = "NONAME.PCX";
        u16 error = 0;
        ASSERT_EQ(RunFileDialog("Open File", name, "*.pcx", &error), 0);
        ASSERT_EQ(error, 0);
        // Compared after each dialog, not just at the end, so that a failure names the first one
        // that kept something.
        ASSERT_EQ(memory.LiveBytes(), before) << "after dialog " << i + 1;
    }
    EXPECT_EQ(FindFormWindow(kForm), 0);
    EXPECT_EQ(m.platform().modules.loaded.size(), modules) << "only the canvas window's control modules";
}

}  // namespace
