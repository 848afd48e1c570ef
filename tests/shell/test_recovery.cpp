// Recovery copies in the real program, headless: a copy of the unsaved picture at
// rest, offered back at the next start, ended by a save.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "host/recovery/copy_record.h"
#include "tests/support/box_buttons.h"
#include "tests/support/files.h"
#include "tests/support/places.h"
#include "tests/support/ppm.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

// Both strings are taps on one of the two buttons, counted from 1. The program logs the answer the
// same way, so OK shows up in its error output as "[CANCEL|OK] -> 2" and CANCEL as "-> 1".
const std::string kRecoverOk = test::TapBoxButton("CANCEL", "OK", 2);
const std::string kRecoverCancel = test::TapBoxButton("CANCEL", "OK", 1);
// Holds just the start of the logged line. The tests search for it to learn whether a copy was
// offered, and match the end of the line, with the answer, separately.
constexpr const char* kOffer = "stylink: box \"Recover unsaved changes from ";

// A filled rectangle, the tool the program starts with, drawn into the view and
// never committed by a later action.
const std::string kStroke = "drag 100 100 200 150\n";

// The working folder of one test. The picture and the state folder both live under the same
// temporary directory, so a second Run in the same Folder finds what the first one left behind.
// That is how the tests play a restart.
struct Folder {
    test::TempDir dir;
    std::filesystem::path State() const { return dir.path() / "state"; }
    std::filesystem::path Copies() const { return State() / "recovery"; }
    test::RunResult Run(const std::string& script, std::vector<std::string> args = {"pic.pcx"},
                        std::map<std::string, std::string> env = {}) const {
        // emplace leaves an existing key alone, so a test that passes its own STYLINK_STATE, even
        // an empty one, keeps it.
        env.emplace("STYLINK_STATE", State().string());
        return test::RunVelumark({.script = script, .args = std::move(args), .env = std::move(env), .cwd = dir.path()});
    }
    // The files in the recovery folder with this ending.
    std::vector<std::filesystem::path> InCopies(const std::string& ending) const {
        // An empty ending matches every file, so InCopies("").empty() means nothing at all is
        // left. The ending ".pcx" also matches names such as ".kept.pcx" and ".damaged.pcx", which
        // the counts below rely on.
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        // With the error code, a folder that does not exist gives an empty list instead of an
        // exception. Tests may therefore ask before a copy was ever written.
        for (const auto& e : std::filesystem::directory_iterator(Copies(), ec))
            if (e.path().filename().string().ends_with(ending)) found.push_back(e.path());
        return found;
    }
};

// Gives a pid whose process is over. The child leaves at once through _exit, which skips the exit
// handlers and buffered output it inherited from the test. The waitpid then reaps it, because an
// unreaped child would still be in the process table.
int PidOfAnEndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Plants a copy as if an earlier run had left it: the record and the picture side by side under
// one stem. The pcx bytes are written as given, so a test can pass damaged data or a plain marker
// text.
void WriteCopy(const std::filesystem::path& folder, const recovery::CopyRecord& record, const std::string& pcx) {
    std::filesystem::create_directories(folder);
    const std::string stem = recovery::CopyStem(record);
    test::WriteFile(folder / (stem + ".info"), recovery::FormatRecord(record));
    test::WriteFile(folder / (stem + ".pcx"), pcx);
}

TEST(Recovery, TheUnsavedPictureIsKeptAtRestAndOfferedBackAfterTheProgramIsGone) {
    Folder f;
    // Killed by the end of its script, with the stroke still pending in the view.
    auto r = f.Run(kStroke + "wait 6000\n");
    // 124 is the status of a run whose script ends while the program is still up. Runs that leave
    // with Alt-X are expected to give 0 instead.
    ASSERT_EQ(r.status, 124) << r.err;
    const auto copies = f.InCopies(".pcx");
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(f.InCopies(".info").size(), 1u);
    const auto record = recovery::ParseRecord(test::ReadFile(f.InCopies(".info")[0]));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->picture, f.dir.path() / "pic.pcx");
    EXPECT_FALSE(record->unnamed);
    EXPECT_GT(record->pid, 0);
    EXPECT_LE(std::abs(record->time - std::time(nullptr)), 60);
    const auto pixels = test::PcxPixels(copies[0], f.dir.path());
    ASSERT_FALSE(pixels.empty()) << "a plain PCX file";
    // Pixels are stored row by row, 640 to a row, and screen points are shifted by the view's
    // corner. With the corner at 64, 80 the stroke's first point 100, 100 becomes 20 * 640 + 36 =
    // 12836.
    EXPECT_TRUE(pixels[(100 - kViewY) * 640 + (100 - kViewX)]) << "the stroke that was still pending";
    // Read now, because the save in the next run removes the file.
    const std::string copy = test::ReadFile(copies[0]);

    // OK: the copy is the canvas, unsaved, so Save writes it; the save ends every copy.
    r = f.Run(kRecoverOk + "key Alt-S\n");
    EXPECT_NE(r.err.find(std::string(kOffer)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("?\" [CANCEL|OK] -> 2"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadFile(f.dir.path() / "pic.pcx"), copy) << "the copy is the picture as Save writes it";
    EXPECT_TRUE(f.InCopies("").empty());
}

TEST(Recovery, TakingACopyCommitsNothing) {
    Folder f;
    // Undo after the copy still takes the stroke back, and Save writes the picture without it.
    const auto r = f.Run(kStroke + "wait 6000\n" + Choose(kEditX, 0) + "key Alt-S\n");
    ASSERT_EQ(r.status, 124) << r.err;
    const auto pixels = test::PcxPixels(f.dir.path() / "pic.pcx", f.dir.path());
    // Needed before the count: an empty list, from a picture that did not read, would also hold no
    // black pixels and let the test pass.
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), true), 0);
    EXPECT_TRUE(f.InCopies("").empty()) << "the save ended the copy";
}

TEST(Recovery, ADeclinedCopyIsKeptAsideUntilThePictureIsSaved) {
    Folder f;
    // Five runs follow one another in this folder: one leaves a copy, one declines it, one lists
    // it, one draws and exits without saving, and the last saves. Each depends on the files left
    // by the one before.
    ASSERT_EQ(f.Run(kStroke + "wait 6000\n").status, 124);
    const std::string copy = test::ReadFile(f.InCopies(".pcx").at(0));

    auto r = f.Run(kRecoverCancel + "key Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err << " the picture as it is: nothing to ask at Exit";
    EXPECT_NE(r.err.find("[CANCEL|OK] -> 1"), std::string::npos) << r.err;
    ASSERT_EQ(f.InCopies(".kept.pcx").size(), 1u);
    EXPECT_EQ(test::ReadFile(f.InCopies(".kept.pcx")[0]), copy) << "kept whole";
    EXPECT_EQ(f.InCopies(".kept.info").size(), 1u);
    // The kept copy matches this ending too, so a count of one shows that it was renamed and no
    // second copy stayed under the old name.
    EXPECT_EQ(f.InCopies(".pcx").size(), 1u);
    r = f.Run("", {"--recover"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find((f.dir.path() / "pic.pcx").string() + "\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\t" + std::to_string(copy.size()) + " bytes\tkept\t" + f.InCopies(".kept.pcx")[0].string()),
              std::string::npos)
        << r.out;

    // No offer is expected here, so the OK tap stands at the end, where it answers the question
    // Exit asks about unsaved changes. That box has the same two buttons.
    r = f.Run(kStroke + "wait 6000\nkey Alt-X\n" + kRecoverOk);
    EXPECT_EQ(r.err.find(kOffer), std::string::npos) << "a copy set aside is not offered again";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.InCopies(".pcx").size(), 1u) << "Exit after the discard question ended the run's own copy";

    r = f.Run(kStroke + "key Alt-S\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(f.InCopies("").empty()) << "the save ended the copy set aside";
    EXPECT_EQ(f.Run("", {"--recover"}).out, "no recovery copies in " + f.Copies().string() + "\n");
}

TEST(Recovery, ADamagedCopyIsSetAsideAndThePictureOpens) {
    Folder f;
    const recovery::CopyRecord record{
        .picture = f.dir.path() / "pic.pcx", .time = std::time(nullptr), .pid = PidOfAnEndedProcess()};
    // Two kinds of damage: bytes that are no picture, and an empty file.
    for (const std::string& damage : {std::string("not a picture"), std::string()}) {
        WriteCopy(f.Copies(), record, damage);
        const auto r = f.Run("key Alt-X\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find(kOffer), std::string::npos) << r.err;
        EXPECT_NE(
            r.err.find("velumark: the recovery copy of " + record.picture.string() + " does not read; it is kept as"),
            std::string::npos)
            << r.err;
        const auto damaged = f.InCopies(".damaged.pcx");
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(test::ReadFile(damaged[0]), damage) << "never deleted";
        // Both passes use the same record, so the folder is cleared to let the second pass count
        // just its own damaged file.
        std::filesystem::remove_all(f.Copies());
    }
}

// Only the copy of a run that has ended, of this picture, newer than its file.
TEST(Recovery, OnlyTheCopyOfAnEndedRunOfThisPictureIsOffered) {
    Folder f;
    ASSERT_EQ(f.Run(kStroke + "wait 6000\n").status, 124);
    // A real copy supplies valid picture bytes for the cases below, so a case that is not offered
    // cannot be put down to an unreadable file.
    const std::string pcx = test::ReadFile(f.InCopies(".pcx").at(0));
    std::filesystem::remove_all(f.Copies());
    test::WriteFile(f.dir.path() / "pic.pcx", pcx);
    const auto saved = std::filesystem::last_write_time(f.dir.path() / "pic.pcx");
    // The file's time is converted to the system clock's seconds, the unit of the record's time.
    // The cases then lie clearly on one side of it, 5 seconds after or 60 before.
    const std::time_t savedAt = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(saved));
    // The first case meets all the conditions, and the next three each break one. The test's own
    // process serves as the running program, since it is alive throughout. An unnamed picture is
    // recorded by its folder, and those runs get no file argument.
    const struct {
        const char* what;
        recovery::CopyRecord record;
        std::vector<std::string> args;
        bool offered;
    } cases[] = {
        {"ended run",
         {.picture = f.dir.path() / "pic.pcx", .time = savedAt + 5, .pid = PidOfAnEndedProcess()},
         {"pic.pcx"},
         true},
        {"running program",
         {.picture = f.dir.path() / "pic.pcx",
          .time = savedAt + 5,
          .pid = getpid(),
          .started = recovery::ProcessStart(getpid())},
         {"pic.pcx"},
         false},
        {"older than the file",
         {.picture = f.dir.path() / "pic.pcx", .time = savedAt - 60, .pid = PidOfAnEndedProcess()},
         {"pic.pcx"},
         false},
        {"another picture",
         {.picture = f.dir.path() / "other.pcx", .time = savedAt + 5, .pid = PidOfAnEndedProcess()},
         {"pic.pcx"},
         false},
        {"a picture without a name of this folder",
         {.picture = f.dir.path(), .unnamed = true, .time = savedAt + 5, .pid = PidOfAnEndedProcess()},
         {},
         true},
        {"a picture without a name of another folder",
         {.picture = f.dir.path() / "elsewhere", .unnamed = true, .time = savedAt + 5, .pid = PidOfAnEndedProcess()},
         {},
         false},
    };
    for (const auto& c : cases) {
        WriteCopy(f.Copies(), c.record, pcx);
        const auto r = f.Run(kRecoverCancel + "key Alt-X\n", c.args);
        EXPECT_EQ(r.err.find(kOffer) != std::string::npos, c.offered) << c.what << "\n" << r.err;
        // A declined offer leaves its copy set aside, so the folder is emptied before the next
        // case.
        std::filesystem::remove_all(f.Copies());
    }
}

TEST(Recovery, TwoProgramsOnOnePictureKeepACopyEach) {
    Folder f;
    // The copy of another program still running on the picture.
    const recovery::CopyRecord running{.picture = f.dir.path() / "pic.pcx",
                                       .time = std::time(nullptr),
                                       .pid = getpid(),
                                       .started = recovery::ProcessStart(getpid())};
    // The content need not be a picture, since it is not to be opened. It is a marker that shows
    // at the end whether the file was touched.
    WriteCopy(f.Copies(), running, "the other program's copy");
    const auto r = f.Run(kStroke + "wait 6000\n");
    ASSERT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(r.err.find(kOffer), std::string::npos) << "a running program's copy is never offered";
    // One is the planted copy, the other the one this run made during its wait.
    EXPECT_EQ(f.InCopies(".pcx").size(), 2u);
    EXPECT_EQ(test::ReadFile(f.Copies() / (recovery::CopyStem(running) + ".pcx")), "the other program's copy");
}

TEST(Recovery, TheCopiesAreListedAndDiscardedFromTheCommandLine) {
    Folder f;
    const auto picture = f.dir.path() / "pic.pcx";
    const recovery::CopyRecord ended{.picture = picture, .time = std::time(nullptr), .pid = PidOfAnEndedProcess()};
    const recovery::CopyRecord running{
        .picture = picture, .time = std::time(nullptr), .pid = getpid(), .started = recovery::ProcessStart(getpid())};
    // Shares the ended process with the first record, so the picture alone decides whether it is
    // discarded.
    const recovery::CopyRecord other{
        .picture = f.dir.path() / "other.pcx", .time = std::time(nullptr), .pid = ended.pid};
    // Seven bytes each, which is the size the listing must show.
    for (const auto& record : {ended, running, other}) WriteCopy(f.Copies(), record, "1234567");

    auto r = f.Run("", {"--recover"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(picture.string() + "\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\t7 bytes\trecoverable\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\t7 bytes\trunning (process " + std::to_string(getpid()) + ")\t"), std::string::npos)
        << r.out;

    // Only the copies of the picture whose programs have ended.
    r = f.Run("", {"--discard-recovery", "pic.pcx"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Three were planted and one discarded. Left are the running program's copy and the one of the
    // other picture.
    EXPECT_EQ(f.InCopies(".pcx").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(f.Copies() / (recovery::CopyStem(running) + ".pcx")));
    EXPECT_TRUE(std::filesystem::exists(f.Copies() / (recovery::CopyStem(other) + ".info")));
    r = f.Run("", {"--discard-recovery=pic.pcx"});
    // The running program's copy of this picture is still there, but it does not count as one to
    // discard, so the command reports that there are none.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("velumark: no recovery copies of " + picture.string()), std::string::npos) << r.err;
}

TEST(Recovery, NoCopiesWhereNoFolderIsGivenOrTheyAreOff) {
    Folder f;
    const auto home = f.dir.path() / "home";
    std::filesystem::create_directories(home);
    // HOME points to an empty folder in both cases, so a copy written to a default place under it
    // would show up.
    const std::map<std::string, std::string> cases[] = {
        {{"STYLINK_STATE", ""}, {"HOME", home.string()}},              // a script never uses the user's folder
        {{"STYLINK_RECOVERY_SECONDS", "0"}, {"HOME", home.string()}},  // copies off
    };
    for (const auto& env : cases) {
        ASSERT_EQ(f.Run(kStroke + "wait 60000\n", {"pic.pcx"}, env).status, 124);
        EXPECT_TRUE(f.InCopies("").empty());
        EXPECT_TRUE(std::filesystem::is_empty(home));
    }
}

// A small file system of its own for the recovery folder, which fills up.
class SmallDisk {
public:
    // The folder has to exist before it can be a mount point. A mount that is refused is not an
    // error here: it is remembered, and the test skips itself.
    SmallDisk(const std::filesystem::path& where, const char* size) : where_(where) {
        std::filesystem::create_directories(where);
        mounted_ = mount("velumark-test", where.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
    }
    // Unmounts only what was mounted here. MNT_DETACH takes the file system out of the tree even
    // while something still uses it.
    ~SmallDisk() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
};

TEST(Recovery, AFullDiskKeepsTheLastGoodCopyAndDrawingGoesOn) {
    // Declared before the disk, so it is destroyed after it: the mount is gone by the time the
    // temporary directory is removed. Only the state folder is on the small disk, and pic.pcx lies
    // outside it, so saving works even when the disk is full.
    Folder f;
    // Three pages: a copy of one page with its side file, and a temporary beside them.
    SmallDisk disk(f.State(), "12k");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs is not allowed here";
    // The second copy, of a comb of lines that leaves no runs to encode, no longer fits.
    std::string filled = "tap 18 57\n";  // the pencil
    // Lines at x = 70, 73 and so on up to 397, 110 in all, each from y = 90 to 320. The point 70,
    // 300 checked below is on the first of them.
    for (int x = 70; x < 400; x += 3) filled += "drag " + std::to_string(x) + " 90 " + std::to_string(x) + " 320\n";
    // The first wait yields a good copy, the second one fails for lack of room, and the last line
    // is drawn after that failure.
    const std::string session = kStroke + "wait 6000\n" + filled + "wait 6000\n" + "drag 150 300 150 350\n";

    auto r = f.Run(session);
    ASSERT_EQ(r.status, 124) << r.err;
    ASSERT_EQ(f.InCopies(".pcx").size(), 1u);
    const auto pixels = test::PcxPixels(f.InCopies(".pcx")[0], f.dir.path());
    ASSERT_FALSE(pixels.empty()) << "the last good copy reads";
    EXPECT_TRUE(pixels[(100 - kViewY) * 640 + (100 - kViewX)]);
    EXPECT_FALSE(pixels[(300 - kViewY) * 640 + (70 - kViewX)]) << "the first copy, not a torn second one";
    EXPECT_TRUE(f.InCopies(".tmp").empty()) << "no temporary left behind";
    // Frees the disk and leaves nothing to offer, so the next run starts with the same room and no
    // box takes its first input.
    std::filesystem::remove_all(f.Copies());

    // The failure is told once, at the save, which writes everything drawn.
    r = f.Run(session + "key Alt-S\n" + test::TapBoxButton("OK", "", 1) + "key Alt-S\n");
    ASSERT_EQ(r.status, 124) << r.err;
    const auto warning = r.err.find("box \"Warning: No recovery copy since ");
    EXPECT_NE(warning, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(disk full).\" [OK] -> 1"), std::string::npos) << r.err;
    // The word "Warning" begins 5 characters into the first match and the text sought is 20 long,
    // so starting 30 further on passes the first box and would find only a second one.
    EXPECT_EQ(r.err.find("Warning: No recovery", warning + 30), std::string::npos) << "once";
    const auto saved = test::PcxPixels(f.dir.path() / "pic.pcx", f.dir.path());
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved[(300 - kViewY) * 640 + (70 - kViewX)]) << "the comb";
    // The comb's nearest lines are at 148 and 151, so this point comes from the line drawn last.
    EXPECT_TRUE(saved[(300 - kViewY) * 640 + (150 - kViewX)]) << "drawing went on after the failure";
    std::filesystem::remove_all(f.Copies());

    // Or at Exit, before the question about the changes.
    r = f.Run(session + "key Alt-X\n" + test::TapBoxButton("OK", "", 1) + test::TapBoxButton("CANCEL", "OK", 2));
    EXPECT_EQ(r.status, 0) << r.err;
    const auto told = r.err.find("(disk full).\" [OK] -> 1");
    EXPECT_NE(told, std::string::npos) << r.err;
    const auto question = r.err.find("box \"Warning: Changes will be lost.\"");
    EXPECT_NE(question, std::string::npos) << r.err;
    // The log is written in order, so a greater position means the question came after the
    // warning.
    EXPECT_GT(question, told) << r.err;
}

}  // namespace
