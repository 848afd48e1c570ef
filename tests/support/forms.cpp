/*
 * Compiles form sources with the resource builder's own compiler, and takes program files apart or
 * puts them together. A program file is an ELF image with a resource container directly behind it,
 * so reading and writing both begin by finding where the image ends. Failures are recorded as test
 * failures, and the functions still return what they have.
 */
#include "tests/support/forms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/module_header.h"
#include "tools/resbuild/compiler.h"

namespace test {

namespace {

Bytes Compile(const std::filesystem::path& path) {
    const resbuild::Compiler compile = resbuild::FindCompiler("form");
    if (compile == nullptr) {
        ADD_FAILURE() << "no form compiler";
        return {};
    }
    resbuild::Input input;
    input.type = resfile::ResourceType::Form;
    input.path = path;
    auto bytes = compile(input);
    if (!bytes) {
        ADD_FAILURE() << bytes.error().message;
        return {};
    }
    return std::move(*bytes);
}

}  // namespace

Bytes CompileForm(std::string_view file) {
    const auto root = std::filesystem::path(VELUMARK_SOURCE_DIR);
    return Compile(root / "src/resources/forms" / file);
}

Bytes CompileFormText(const std::filesystem::path& dir, std::string_view text) {
    const auto path = dir / "form.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Compile reads it.
    std::ofstream(path) << text;
    return Compile(path);
}

Bytes ModuleResource(const Bytes& image) { return resfile::WriteModule(image); }

std::filesystem::path WriteProgramFile(const std::filesystem::path& dir, std::span<const resfile::Resource> resources) {
    Bytes program = ReadBytes(VELUMARK_BINARY);
    auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(program), program.size());
    EXPECT_TRUE(end);
    // Cuts off the container the built program carries, so that the new one starts right at the
    // image's end.
    if (end) program.resize(*end);
    auto container = resfile::WriteContainer(resources, static_cast<std::uint32_t>(program.size()));
    EXPECT_TRUE(container);
    if (container) program.insert(program.end(), container->begin(), container->end());
    const auto path = dir / "program";
    // The file is created without execute permission; a test that runs it has to add that first.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
    return path;
}

std::vector<resfile::Resource> ShippedResources() {
    const Bytes program = ReadBytes(VELUMARK_BINARY);
    std::vector<resfile::Resource> resources;
    auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(program), program.size());
    EXPECT_TRUE(end);
    if (!end) return resources;
    auto directory = resfile::ReadDirectory(std::span(program).subspan(*end), *end);
    EXPECT_TRUE(directory);
    if (!directory) return resources;
    // Entry positions count from the start of the program file, not of the container, so they
    // index `program` directly.
    for (const resfile::Entry& e : *directory)
        resources.push_back({e.id, static_cast<resfile::ResourceType>(e.type),
                             Bytes(program.begin() + e.position, program.begin() + e.position + e.size)});
    return resources;
}

}  // namespace test
