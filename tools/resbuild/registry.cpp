// The compilers by kind, and the helpers every compiler shares.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "host/stylink/errors.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

// Built on first use, so registrations from other files' static initialisers
// find it whatever the order of initialisation.
std::map<std::string, Compiler, std::less<>>& Registry() {
    static std::map<std::string, Compiler, std::less<>> registry;
    return registry;
}

}  // namespace

// Registering a kind again replaces its earlier compiler.
Registration::Registration(std::string_view kind, Compiler compiler) { Registry()[std::string(kind)] = compiler; }

// Returns nullptr for an unregistered kind, so callers must test the result. The map's std::less<>
// lets find take the string_view without building a string.
Compiler FindCompiler(std::string_view kind) {
    const auto& registry = Registry();
    const auto it = registry.find(kind);
    return it == registry.end() ? nullptr : it->second;
}

// The kinds come out sorted, since the map iterates in key order.
std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [kind, compiler] : Registry()) kinds.push_back(kind);
    return kinds;
}

Error InputError(const std::filesystem::path& file, int line, std::string_view message) {
    std::string text = file.string();
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    text += message;
    return Error{stylink::kErrInvalidData, std::move(text)};
}

Result<Bytes> ReadBinary(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{stylink::kErrFileNotFound, file.string() + ": " + std::strerror(errno)};
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error{stylink::kErrInvalidData, file.string() + ": read error"};
    return bytes;
}

// Goes through the binary read, so a "\r\n" ending keeps its '\r'.
Result<std::string> ReadText(const std::filesystem::path& file) {
    auto bytes = ReadBinary(file);
    if (!bytes) return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace resbuild
