#include "tests/support/forms.h"

#include <gtest/gtest.h>

#include "tools/resbuild/compiler.h"

namespace test {

Bytes CompileForm(std::string_view file) {
    const resbuild::Compiler compile = resbuild::FindCompiler("form");
    if (compile == nullptr) {
        ADD_FAILURE() << "no form compiler";
        return {};
    }
    resbuild::Input input;
    input.type = resfile::ResourceType::Form;
    const auto root = std::filesystem::path(VELUMARK_TEST_DATA).parent_path().parent_path();
    input.path = root / "src/resources/forms" / file;
    auto bytes = compile(input);
    if (!bytes) {
        ADD_FAILURE() << bytes.error().message;
        return {};
    }
    return std::move(*bytes);
}

}  // namespace test
