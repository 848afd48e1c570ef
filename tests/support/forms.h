// Forms and program files for tests of the platform's side of forms: the shipped
// forms compiled from their text inputs, and program files holding resources a
// test chooses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "host/stylink/resources/container.h"
#include "tests/support/files.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// Compiles src/resources/forms/`file` with the builder's "form" kind; empty (and
// a test failure) when it does not compile.
Bytes CompileForm(std::string_view file);
// Compiles form text written here, through a file in `dir`.
Bytes CompileFormText(const std::filesystem::path& dir, std::string_view text);

// The type-1 resource of a module image: the 16-byte header, then the image.
Bytes ModuleResource(const Bytes& image);

// Every resource of the built program file, in directory order.
std::vector<resfile::Resource> ShippedResources();

// Writes `dir`/program: the velumark image with a container of `resources`
// behind it, to be opened with OpenResourceFile.
std::filesystem::path WriteProgramFile(const std::filesystem::path& dir, std::span<const resfile::Resource> resources);

}  // namespace test
