// Saving as careful editors do, in the real program run headless: by another
// user where permissions are the subject (the tests run as root, whom no mode
// stops), so that what a user may not do is refused and what a rename cannot do
// is done in place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/box_buttons.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace {

constexpr uid_t kNobody = 65534;
// The stroke makes the picture differ from the bytes in old_, so a test can tell a save that
// happened from one that was refused.
const std::string kDrawAndSave = "drag 100 100 200 150\nkey Alt-S\n";

struct Owned {
    uid_t uid;
    mode_t mode;
};

Owned OwnerOf(const std::filesystem::path& path) {
    // The mask drops the file type bits from st_mode and keeps the permission bits, so the result
    // compares directly with a value such as 0600.
    struct stat st {};
    stat(path.c_str(), &st);
    return {st.st_uid, st.st_mode & 07777};
}

// Gives each test its own folder with a picture in pics and separate state and config folders for
// the program. A test sets owners and modes on these, calls Run, and then compares the picture
// with old_ and counts what is left in the folders.
class CarefulSave : public ::testing::Test {
protected:
    void SetUp() override {
        // The program may run as another user, who has to pass through this folder and write below
        // it. The modes are set explicitly because the umask can take bits away from newly made
        // folders.
        std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
        pictures_ = dir_.path() / "pics";
        std::filesystem::create_directories(pictures_);
        std::filesystem::create_directories(dir_.path() / "state");
        std::filesystem::create_directories(dir_.path() / "config");
        for (const auto& d : {pictures_, dir_.path() / "state", dir_.path() / "config"})
            std::filesystem::permissions(d, std::filesystem::perms::all);
        picture_ = test::WriteNoisePcx(pictures_, "PIC.PCX", 200, 150);
        old_ = test::ReadFile(picture_);
    }

    // The program on pics/pic.pcx, run as `uid`; the script draws and saves.
    test::RunResult Run(uid_t uid, const std::string& script) {
        const auto input = dir_.path() / ("input" + std::to_string(runs_++));
        test::WriteFile(input, script);
        // The script belongs to the user running the tests, and the program must be able to read
        // it under the other uid.
        chmod(input.c_str(), 0644);
        std::vector<std::string> argv;
        if (uid != 0) {
            // -2 means that the program was not started; SKIP_UNLESS_RUN turns it into a skipped
            // test, so check it before anything else in the result.
            if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) return {.status = -2};
            // The uid alone is not enough: the group and the supplementary groups go too, or the
            // program could still get access through the groups of the test process.
            argv = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid), "--clear-groups"};
        }
        argv.push_back(VELUMARK_BINARY);
        argv.push_back("pic.pcx");
        return test::RunCommand(argv,
                                {{"STYLINK_DISPLAY", "headless"},
                                 {"STYLINK_INPUT", input.string()},
                                 {"STYLINK_STATE", (dir_.path() / "state").string()},
                                 {"XDG_CONFIG_HOME", (dir_.path() / "config").string()}},
                                pictures_);
    }

    // Counts every entry, names with a leading dot included, so a leftover temporary is seen. The
    // folder must exist, since directory_iterator throws otherwise.
    int FilesIn(const std::filesystem::path& folder) const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    test::TempDir dir_;
    std::filesystem::path pictures_, picture_;
    std::string old_;
    int runs_ = 0;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on.
#define SKIP_UNLESS_RUN(r) \
    if ((r).status == -2) GTEST_SKIP() << "needs root and setpriv to run the program as another user"

TEST_F(CarefulSave, AFileTheUserMayNotWriteIsRefused) {
    // Root's picture in a folder anyone may write to: the folder would let a
    // rename replace it, the file's mode does not.
    chmod(picture_.c_str(), 0644);
    // The refusal puts up an error box, and the tap at the end of the script answers it.
    const auto r = Run(kNobody, kDrawAndSave + test::TapBoxButton("CONTINUE", "EXIT", 1));
    SKIP_UNLESS_RUN(r);
    EXPECT_NE(r.err.find("box \"Error 5: Handling menu events\""), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadFile(picture_), old_);
    EXPECT_EQ(OwnerOf(picture_).uid, 0u);
    EXPECT_EQ(FilesIn(pictures_), 1) << "no temporary left";
}

TEST_F(CarefulSave, AFolderThatTakesNoNewNameIsSavedInPlace) {
    chown(picture_.c_str(), kNobody, kNobody);
    chown(pictures_.c_str(), kNobody, kNobody);
    // The user owns the picture and may write to it, but can create no entry in its folder, so
    // neither a temporary nor a rename is possible there.
    chmod(pictures_.c_str(), 0555);
    const auto r = Run(kNobody, kDrawAndSave);
    SKIP_UNLESS_RUN(r);
    chmod(pictures_.c_str(), 0755);
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_EQ(r.err.find("box \"Error"), std::string::npos) << r.err;
    EXPECT_NE(test::ReadFile(picture_), old_) << "the stroke was saved";
    EXPECT_EQ(FilesIn(pictures_), 1);
    // SetUp does not make the recovery folder, so this count also needs the program to have
    // created it during the save.
    EXPECT_EQ(FilesIn(dir_.path() / "state" / "recovery"), 0) << "the old bytes kept aside went with the success";
}

TEST_F(CarefulSave, OtherNamesOfTheFileSeeTheSave) {
    // Replacing the picture by a rename would leave this second name on the old bytes and drop the
    // link count to 1. Writing in place keeps both names on one file.
    std::filesystem::create_hard_link(picture_, pictures_ / "same.pcx");
    const auto r = Run(0, kDrawAndSave);
    EXPECT_EQ(r.status, 124) << r.err;
    const std::string saved = test::ReadFile(picture_);
    EXPECT_NE(saved, old_);
    EXPECT_EQ(test::ReadFile(pictures_ / "same.pcx"), saved) << "the link is not split";
    EXPECT_EQ(std::filesystem::hard_link_count(picture_), 2u);
}

TEST_F(CarefulSave, TheFileKeepsItsOwnerAndModeAndStaleTemporariesGo) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give the picture to another owner";
    chown(picture_.c_str(), kNobody, kNobody);
    chmod(picture_.c_str(), 0600);
    // A save killed in another process left its temporary; a live process's stays.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const auto stale = pictures_ / (".velumark-" + std::to_string(ended) + "-abcdef.tmp");
    // The id in the name is the test's own, a process that is running throughout the save, so this
    // temporary must be left alone.
    const auto live = pictures_ / (".velumark-" + std::to_string(getpid()) + "-abcdef.tmp");
    test::WriteFile(stale, "half a picture");
    test::WriteFile(live, "a save in progress");
    // Run as root, whose new files would belong to root, so the owner and mode found afterwards
    // show that the save preserved them.
    const auto r = Run(0, kDrawAndSave);
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_NE(test::ReadFile(picture_), old_);
    EXPECT_EQ(OwnerOf(picture_).uid, kNobody);
    EXPECT_EQ(OwnerOf(picture_).mode, 0600u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace
