#include "tools/resbuild/manifest.h"

#include <array>
#include <set>
#include <utility>

#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

using resfile::ResourceType;

constexpr std::array<std::pair<std::string_view, ResourceType>, 6> kTypes{{
    {"module", ResourceType::Module},
    {"font", ResourceType::Font},
    {"strings", ResourceType::StringSet},
    {"raw", ResourceType::Raw},
    {"bitmap", ResourceType::Bitmap},
    {"form", ResourceType::Form},
}};

}  // namespace

Result<std::vector<ManifestEntry>> ParseManifest(std::string_view text, const std::filesystem::path& file,
                                                 const std::filesystem::path& inputs) {
    auto lines = SplitLines(text, file);
    if (!lines) return lines.error();
    std::vector<ManifestEntry> entries;
    std::set<std::uint16_t> ids;
    for (const Line& line : *lines) {
        if (line.words.size() < 4) return InputError(file, line.number, "expected: id type kind input [arguments]");
        auto id = ParseNumber(line.words[0], 0xFFFF, file, line.number);
        if (!id) return id.error();
        ManifestEntry entry;
        entry.line = line.number;
        entry.id = static_cast<std::uint16_t>(*id);
        if (!ids.insert(entry.id).second)
            return InputError(file, line.number, "id " + line.words[0] + " appears twice");
        bool known = false;
        for (const auto& [name, type] : kTypes)
            if (line.words[1] == name) {
                entry.type = type;
                known = true;
            }
        if (!known) return InputError(file, line.number, "unknown type \"" + line.words[1] + "\"");
        entry.kind = line.words[2];
        entry.input = inputs / line.words[3];
        entry.arguments.assign(line.words.begin() + 4, line.words.end());
        entries.push_back(std::move(entry));
    }
    return entries;
}

Result<std::vector<ManifestEntry>> ReadManifest(const std::filesystem::path& file,
                                                const std::filesystem::path& inputs) {
    auto text = ReadText(file);
    if (!text) return text.error();
    return ParseManifest(*text, file, inputs);
}

}  // namespace resbuild
