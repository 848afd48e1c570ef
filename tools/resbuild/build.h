// Building every resource of a manifest, in its order, with the registered
// compilers.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "host/result.h"
#include "host/stylink/resources/container.h"
#include "tools/resbuild/manifest.h"

namespace resbuild {

struct BuiltResources {
    std::vector<resfile::Resource> resources;   // in manifest order
    std::vector<std::filesystem::path> inputs;  // every file read, for the build's dependencies
};

// Fails on the first entry whose kind has no compiler or whose compiler fails.
Result<BuiltResources> BuildResources(std::span<const ManifestEntry> manifest);

}  // namespace resbuild
