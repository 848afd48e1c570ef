#include "tests/support/drives.h"

#include <fstream>
#include <sstream>

namespace test {

TestDrives::TestDrives()
    : files_(std::make_unique<dos::FileSystem>(dos::DriveMap{
          .roots = {{'C', c_.path()}, {'D', d_.path()}}, .dataDirectory = data_.path(), .workingDirectory = c_.path()})) {}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace test
