// resbuild: builds the resources a manifest lists and writes the program file,
// the linked executable image with the resource container behind it; or the
// container alone, for a file of its own that starts with it (the copy the build
// puts into the image's own section, which strip keeps).
//
//   resbuild --manifest FILE --image ELF --output FILE [--inputs DIR] [--depfile FILE]
//   resbuild --manifest FILE --container FILE [--inputs DIR] [--depfile FILE]
//
// Inputs named by relative paths are looked up in DIR (by default the manifest's
// folder), so a manifest generated into the build tree still finds the sources.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "tools/resbuild/build.h"
#include "tools/resbuild/compiler.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
    std::fprintf(stderr, "resbuild: %s\n", message.c_str());
    return 1;
}

std::string DepfileName(const fs::path& file) {
    std::string out;
    for (const char c : file.string()) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool WriteFile(const fs::path& file, std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
    out.write(reinterpret_cast<const char*>(second.data()), static_cast<std::streamsize>(second.size()));
    return static_cast<bool>(out.flush());
}

// The depfile, when asked for: `output` depends on the manifest and every input
// the resources were built from.
int WriteDepfile(std::map<std::string, fs::path>& options, const fs::path& output,
                 const resbuild::BuiltResources& built) {
    if (!options.contains("--depfile")) return 0;
    std::string deps = DepfileName(output) + ":";
    deps += " \\\n  " + DepfileName(options["--manifest"]);
    for (const fs::path& input : built.inputs) deps += " \\\n  " + DepfileName(input);
    deps += "\n";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(deps.data()), deps.size());
    if (!WriteFile(options["--depfile"], bytes, {})) return Fail("cannot write the depfile");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, fs::path> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    const bool alone = options.contains("--container");
    if (argc % 2 == 0 || !options.contains("--manifest") ||
        (!alone && (!options.contains("--image") || !options.contains("--output"))))
        return Fail(
            "usage: resbuild --manifest FILE (--image ELF --output FILE | --container FILE) [--inputs DIR] "
            "[--depfile FILE]");

    const fs::path inputs = options.contains("--inputs") ? options["--inputs"] : options["--manifest"].parent_path();
    auto manifest = resbuild::ReadManifest(options["--manifest"], inputs);
    if (!manifest) return Fail(manifest.error().message);
    auto built = resbuild::BuildResources(*manifest);
    if (!built) return Fail(built.error().message);

    const fs::path output = alone ? options["--container"] : options["--output"];
    if (alone) {
        auto container = resfile::WriteContainer(built->resources, 0);
        if (!container) return Fail(container.error().message);
        if (!WriteFile(output, *container, {})) return Fail(output.string() + ": cannot write");
        return WriteDepfile(options, output, *built);
    }

    auto image = resbuild::ReadBinary(options["--image"]);
    if (!image) return Fail(image.error().message);
    // Only the image proper: a file that already carries a container is rebuilt
    // with the new one.
    const auto imageEnd = resfile::ElfImageEnd(resfile::ReadFromBytes(*image), image->size());
    if (!imageEnd) return Fail(options["--image"].string() + ": " + imageEnd.error().message);
    if (imageEnd.value() > 0xFFFFFFFFu) return Fail("the image is too large for 32-bit resource positions");
    auto container = resfile::WriteContainer(built->resources, static_cast<std::uint32_t>(imageEnd.value()));
    if (!container) return Fail(container.error().message);

    const fs::path temporary = output.string() + ".tmp";
    if (!WriteFile(temporary, std::span(*image).first(imageEnd.value()), *container))
        return Fail(temporary.string() + ": cannot write");
    std::error_code ec;
    fs::permissions(temporary, fs::status(options["--image"], ec).permissions(), ec);
    fs::rename(temporary, output, ec);
    if (ec) return Fail(output.string() + ": " + ec.message());

    return WriteDepfile(options, output, *built);
}
