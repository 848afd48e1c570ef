// The shipped forms compiled from their text inputs, for tests of the platform's
// side of forms.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

// Compiles src/resources/forms/`file` with the builder's "form" kind; empty (and
// a test failure) when it does not compile.
Bytes CompileForm(std::string_view file);

}  // namespace test
