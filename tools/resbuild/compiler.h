// The contract between the resource builder and its compilers. A compiler turns
// one input of the manifest into the bytes of one resource. Each kind of input
// has its own file, compile_<kind>.cpp, that registers its compiler by name at
// start-up; the builder finds it by the kind named in the manifest:
//
//   namespace {
//   Result<resbuild::Bytes> CompileMenu(const resbuild::Input& input) { ... }
//   const resbuild::Registration menu{"menu", CompileMenu};
//   }
//
// Compilers never throw and never abort: a bad input is an Error whose message
// names the file and line (see InputError).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/stylink/resources/container.h"

namespace resbuild {

using Bytes = std::vector<std::uint8_t>;

struct Input {
    std::uint16_t id = 0;
    resfile::ResourceType type = resfile::ResourceType::Raw;
    std::filesystem::path path;          // the input file, resolved against the manifest's folder
    std::vector<std::string> arguments;  // further words of the manifest line, if any
    // The bytes of a resource that an earlier line of the manifest built, or
    // nullptr (for a picture drawn with a font, say).
    std::function<const Bytes*(std::uint16_t id)> earlier;
    // Records a further file the compiler read, so the build runs again when it
    // changes. The input file itself is recorded already.
    std::function<void(const std::filesystem::path&)> depend;
};

using Compiler = Result<Bytes> (*)(const Input& input);

// Registers `compiler` under `kind`; define one at namespace scope in the
// compiler's own file.
struct Registration {
    Registration(std::string_view kind, Compiler compiler);
};

// The compiler registered for `kind`, or nullptr.
Compiler FindCompiler(std::string_view kind);
// The registered kinds, sorted, for the builder's messages.
std::vector<std::string> Kinds();

// "FILE:LINE: message" (line 0: "FILE: message"), with kErrInvalidData.
Error InputError(const std::filesystem::path& file, int line, std::string_view message);

// The whole of a file; fails with the file's name and the system's reason.
Result<Bytes> ReadBinary(const std::filesystem::path& file);
Result<std::string> ReadText(const std::filesystem::path& file);

}  // namespace resbuild
