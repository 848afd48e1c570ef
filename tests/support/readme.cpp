/*
 * Collects the distinct STYLINK_ names from the README text with a regular expression.
 */
#include "tests/support/readme.h"

#include <filesystem>
#include <regex>

#include "tests/support/files.h"

namespace test {

std::set<std::string> ReadmeVariables() {
    const auto readme = std::filesystem::path(VELUMARK_SOURCE_DIR) / "README.md";
    const std::string text = ReadFile(readme);
    std::set<std::string> names;
    // A match ends in a letter or digit, so STYLINK_A_ yields STYLINK_A.
    const std::regex name("STYLINK_[A-Z0-9_]*[A-Z0-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

}  // namespace test
