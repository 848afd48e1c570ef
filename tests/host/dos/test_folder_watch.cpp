// Folder watches share the process's one queue: each is told what changed in its
// own folder, whichever reads the queue, and a folder has one watch at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/dos/folder_watch.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

namespace {

using Names = std::optional<std::vector<std::string>>;

TEST(FolderWatch, EachWatchIsToldOfItsOwnFolderWhicheverReadsTheQueue) {
    test::TempDir a, b;
    test::WriteFile(a.path() / "a.pcx", "1");
    test::WriteFile(b.path() / "b.pcx", "1");
    dos::FolderWatch first(a.path()), second(b.path());
    if (!first.Watching() || !second.Watching()) GTEST_SKIP() << "no watches on this file system";

    test::WriteFile(a.path() / "a.pcx", "12");
    EXPECT_EQ(second.Changed(), Names(std::vector<std::string>{})) << "read the queue, told nothing";
    EXPECT_EQ(first.Changed(), Names(std::vector<std::string>{"a.pcx"}));
    EXPECT_EQ(first.Changed(), Names(std::vector<std::string>{})) << "told once";

    {
        dos::FolderWatch again(b.path());
        EXPECT_FALSE(again.Watching()) << "a folder watched already";
    }
    test::WriteFile(b.path() / "b.pcx", "12");
    EXPECT_EQ(second.Changed(), Names(std::vector<std::string>{"b.pcx"})) << "the first watch goes on";

    test::WriteFile(a.path() / "new.pcx", "");
    EXPECT_EQ(first.Changed(), std::nullopt) << "an entry added";
}

}  // namespace
