// A DOS file system over fresh temporary directories for a test: C: on one,
// D: on another, C:\STYLINK on a third, and C:\ current. Installed for the
// object's lifetime.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/dos/file_system.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

namespace test {

class TestDrives {
public:
    TestDrives();

    const std::filesystem::path& c() const { return c_.path(); }
    const std::filesystem::path& d() const { return d_.path(); }
    const std::filesystem::path& data() const { return data_.path(); }
    dos::FileSystem& files() { return *files_; }

private:
    TempDir c_, d_, data_;
    std::unique_ptr<dos::FileSystem> files_;
};

}  // namespace test
