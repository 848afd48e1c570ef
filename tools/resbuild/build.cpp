/*
 * Runs each manifest entry through the compiler for its kind, collecting the results and the files
 * they depend on, and returns the first error in place of a partial build.
 */
#include "tools/resbuild/build.h"

#include "host/stylink/errors.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

Result<BuiltResources> BuildResources(std::span<const ManifestEntry> manifest) {
    BuiltResources built;
    for (const ManifestEntry& entry : manifest) {
        const Compiler compiler = FindCompiler(entry.kind);
        if (compiler == nullptr) {
            std::string known;
            for (const std::string& kind : Kinds()) known += " " + kind;
            return Error{stylink::kErrInvalidData, "no compiler for kind \"" + entry.kind + "\" (known:" + known + ")"};
        }
        Input input;
        input.id = entry.id;
        input.type = entry.type;
        input.path = entry.input;
        input.arguments = entry.arguments;
        // Finds only resources built before this entry; for a repeated id the first one wins. The
        // pointer leads into built.resources, so a compiler must not keep it after returning: the
        // push_back below may move the elements.
        input.earlier = [&built](std::uint16_t id) -> const Bytes* {
            for (const resfile::Resource& r : built.resources)
                if (r.id == id) return &r.data;
            return nullptr;
        };
        input.depend = [&built](const std::filesystem::path& file) { built.inputs.push_back(file); };
        built.inputs.push_back(entry.input);

        auto bytes = compiler(input);
        if (!bytes) return bytes.error();
        built.resources.push_back(resfile::Resource{entry.id, entry.type, std::move(*bytes)});
    }
    return built;
}

}  // namespace resbuild
