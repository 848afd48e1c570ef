// The manifest: which resources the container holds, in directory order, and
// what each is built from. One resource a line:
//
//   # id     type    kind    input               [arguments]
//   0x0FA0   raw     menu    menus/bar.txt
//
// type is one of module font strings raw bitmap form; kind names a registered
// compiler; a relative input is taken from the folder of inputs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/result.h"
#include "host/stylink/resources/container.h"

namespace resbuild {

struct ManifestEntry {
    int line = 0;
    std::uint16_t id = 0;
    resfile::ResourceType type = resfile::ResourceType::Raw;
    std::string kind;
    std::filesystem::path input;
    std::vector<std::string> arguments;
};

// Fails, naming the line, on an unknown type, a bad id, a repeated id, or a line
// without an input.
// `file` names the manifest in messages.
Result<std::vector<ManifestEntry>> ParseManifest(std::string_view text, const std::filesystem::path& file,
                                                 const std::filesystem::path& inputs);
Result<std::vector<ManifestEntry>> ReadManifest(const std::filesystem::path& file, const std::filesystem::path& inputs);

}  // namespace resbuild
