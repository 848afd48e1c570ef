// Whole files for tests: what a program wrote, a fixture, an input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// The whole content of `path`; empty for a file that cannot be read.
std::string ReadFile(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// Writes `bytes` to `path`, making the directories on the way.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace test
