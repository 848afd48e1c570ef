// What the README documents, for tests that hold the help and the manual page to it.
#pragma once

#include <set>
#include <string>

namespace test {

// Every STYLINK_ variable the README names.
std::set<std::string> ReadmeVariables();

}  // namespace test
