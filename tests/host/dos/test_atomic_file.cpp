// The one careful writer of whole files: a save in place, where a new file cannot
// take the old one's place, keeps the old bytes where a failure cannot reach them.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "host/dos/atomic_file.h"
#include "host/dos/errors.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(AtomicFile, ASaveInPlaceThatFailsPartWayLeavesTheOldBytesKept) {
    test::TempDir dir;
    const auto picture = dir.path() / "pic.pcx", keep = dir.path() / "keep";
    test::WriteFile(picture, std::string(50, 'o'));
    std::filesystem::create_hard_link(picture, dir.path() / "same.pcx");
    dos::SetSafekeepingFolder(keep);

    // The host's file-size limit fails the write as a full disk does, for root too.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::uint16_t error = dos::WriteFileAtomically(picture, Bytes(std::string(200, 'n')));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(error, dos::kErrDiskFull);
    ASSERT_TRUE(std::filesystem::is_directory(keep));
    const auto kept = std::filesystem::directory_iterator(keep)->path();
    EXPECT_TRUE(kept.filename().string().ends_with(".before-save")) << kept;
    EXPECT_EQ(test::ReadFile(kept), std::string(50, 'o')) << "the old bytes, whole";

    // A save that works rewrites the file under both its names and keeps nothing.
    EXPECT_EQ(dos::WriteFileAtomically(picture, Bytes("new")), 0);
    EXPECT_EQ(test::ReadFile(dir.path() / "same.pcx"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keep), {}), 1) << "only the failed save's";
    dos::SetSafekeepingFolder({});
}

}  // namespace
