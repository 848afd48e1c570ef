// The program's file streams on DOS paths, and the services of a careful save.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "host/dos/paths.h"
#include "tests/support/drives.h"

namespace {

// "My Picture.pcx" answers to mypict~1.pcx: the space is dropped, the name is cut to six letters
// and ~1 is added, so a program that knows only 8.3 names reaches the long host name.
TEST(DosFileStream, OpensTheHostFileTheDosPathNames) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pics" / "My Picture.pcx", "old");
    std::uint16_t error = 99;
    std::FILE* f = dos::OpenStream("c:\\pics\\mypict~1.pcx", "rb", &error);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(error, 0);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, f), 3u);
    EXPECT_STREQ(text, "old");
    std::fclose(f);

    f = dos::OpenStream("C:\\PICS\\NEW.PCX", "wb", &error);
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(test::ReadFile(drives.c() / "pics" / "new.pcx"), "new") << "created in lower case";
}

TEST(DosFileStream, FailuresGiveDosErrors) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "locked.pcx", "keep");
    // The superuser may write a file whatever its mode, so for root the denial below cannot come
    // from the host's open and has to come from a look at the mode bits.
    chmod((drives.c() / "locked.pcx").c_str(), 0444);
    std::filesystem::create_directories(drives.c() / "dir");
    // A missing last part of a path is "file not found"; a missing folder, an unknown drive or a
    // name longer than eight letters is "path not found". A folder opened as a file is denied in
    // either mode.
    const struct {
        const char* path;
        const char* mode;
        std::uint16_t error;
    } cases[] = {
        {"C:\\MISSING.PCX", "rb", dos::kErrFileNotFound},
        {"C:\\NODIR\\X.PCX", "rb", dos::kErrPathNotFound},
        {"C:\\NODIR\\X.PCX", "wb", dos::kErrPathNotFound},
        {"Q:\\X.PCX", "rb", dos::kErrPathNotFound},
        {"C:\\TOOLONGNAME.PCX", "wb", dos::kErrPathNotFound},
        {"C:\\DIR", "rb", dos::kErrAccessDenied},
        {"C:\\DIR", "wb", dos::kErrAccessDenied},
        {"C:\\LOCKED.PCX", "wb", dos::kErrAccessDenied},
    };
    for (const auto& c : cases) {
        std::uint16_t error = 0;
        EXPECT_EQ(dos::OpenStream(c.path, c.mode, &error), nullptr) << c.path;
        EXPECT_EQ(error, c.error) << c.path << " " << c.mode;
    }
    EXPECT_EQ(test::ReadFile(drives.c() / "locked.pcx"), "keep");
}

TEST(DosFileStream, TooManyOpenFiles) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "a.pcx", "a");
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit few = saved;
    // Only the soft limit drops, so it can be raised again below without privileges. It counts
    // descriptors that are already open, such as the standard three, so fewer than 16 streams
    // succeed.
    few.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<std::FILE*> open;
    std::uint16_t error = 0;
    // The bound ends the loop even where no open fails; error is then still 0 and the check at the
    // end fails.
    while (open.size() < 32) {
        std::FILE* f = dos::OpenStream("C:\\A.PCX", "rb", &error);
        if (f == nullptr) break;
        open.push_back(f);
    }
    for (std::FILE* f : open) std::fclose(f);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(error, dos::kErrTooManyOpenFiles);
}

TEST(DosFileStream, ASaveReplacesTheFileWholeKeepingWhatItIs) {
    test::TestDrives drives;
    const auto pics = drives.c() / "pics";
    test::WriteFile(pics / "Picture.pcx", "old");
    chmod((pics / "Picture.pcx").c_str(), 0640);

    EXPECT_EQ(dos::SaveFile("C:\\PICS\\PICTURE.PCX", "new", 3), 0);
    EXPECT_EQ(test::ReadFile(pics / "Picture.pcx"), "new") << "the host name stays";
    struct stat st {};
    stat((pics / "Picture.pcx").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the target keeps its permissions";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pics), {}), 1) << "no temporary left";

    EXPECT_EQ(dos::SaveFile("NEW.PCX", "x", 1), 0) << "the current directory";
    EXPECT_EQ(dos::SaveFile("C:\\NONE\\NEW.PCX", "x", 1), dos::kErrPathNotFound);

    std::filesystem::create_symlink("Picture.pcx", pics / "link.pcx");
    EXPECT_EQ(dos::SaveFile("C:\\PICS\\LINK.PCX", "newer", 5), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(pics / "link.pcx")) << "the link stays";
    EXPECT_EQ(test::ReadFile(pics / "Picture.pcx"), "newer");
    std::filesystem::remove(pics / "link.pcx");

    // Replacing a file by a rename needs write permission on the folder alone, so the save must
    // look at the file's own mode to refuse.
    chmod((pics / "Picture.pcx").c_str(), 0444);
    EXPECT_EQ(dos::SaveFile("C:\\PICS\\PICTURE.PCX", "lost", 4), dos::kErrAccessDenied) << "a read-only file stays";
    EXPECT_EQ(test::ReadFile(pics / "Picture.pcx"), "newer");
}

// The host's file-size limit fails writes the way a full disk does, for root too.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process. Ignored, it lets a write past the limit fail with
    // EFBIG, so the signal has to be silenced before the limit drops.
    explicit FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back first: with the signal's old action restored while the limit is still
    // low, a write past it could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int);
};

TEST(DosFileStream, AFullDiskIsInsufficientSpace) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "keep.pcx", "old");
    std::uint16_t error = 0;
    std::FILE* direct = dos::OpenStream("C:\\DIRECT.PCX", "wb", &error);
    ASSERT_NE(direct, nullptr);
    // The results are held until the limit is lifted, so that test output going to a file is not
    // itself cut off.
    std::uint16_t writeError = 0, saveError = 0;
    {
        FileSizeLimit limit(100);
        const std::string bytes(1 << 16, 'x');
        // Of the 65536 bytes the host takes 100 and refuses the rest, so the count falls short.
        // StreamError is given no stream and is asked at once, before the save makes calls of its
        // own.
        if (std::fwrite(bytes.data(), 1, bytes.size(), direct) < bytes.size()) writeError = dos::StreamError();
        saveError = dos::SaveFile("C:\\KEEP.PCX", bytes.data(), 200);
    }
    std::fclose(direct);
    EXPECT_EQ(writeError, dos::kErrDiskFull);
    EXPECT_EQ(saveError, dos::kErrDiskFull);
    EXPECT_EQ(test::ReadFile(drives.c() / "keep.pcx"), "old");
}

}  // namespace

namespace {

// A FIFO or a device under a file's name is no file: opening it would wait for a
// writer or read the device, and replacing it would put a file where a node was.
TEST(DosFileStream, NothingButAFileIsOpenedOrReplaced) {
    test::TestDrives drives;
    std::filesystem::create_directories(drives.c() / "pics");
    ASSERT_EQ(mkfifo((drives.c() / "pics" / "pipe.pcx").c_str(), 0600), 0);
    // A link reaches a device without the privileges that making a device node takes.
    std::filesystem::create_symlink("/dev/null", drives.c() / "pics" / "null.pcx");
    for (const char* name : {"C:\\PICS\\PIPE.PCX", "C:\\PICS\\NULL.PCX"}) {
        for (const char* mode : {"rb", "wb", "ab"}) {
            std::uint16_t error = 0;
            EXPECT_EQ(dos::OpenStream(name, mode, &error), nullptr) << name << " " << mode;
            EXPECT_EQ(error, dos::kErrAccessDenied) << name << " " << mode;
        }
        EXPECT_EQ(dos::SaveFile(name, "x", 1), dos::kErrAccessDenied) << name;
    }
    EXPECT_EQ(std::filesystem::status(drives.c() / "pics" / "pipe.pcx").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(drives.c() / "pics" / "null.pcx"));
}

}  // namespace
