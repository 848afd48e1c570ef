// Kind "linked": a code module linked into the program itself (the web build's
// modules), the module header in front of the module's name, which the
// platform's loader looks up among the modules the program carries. The input
// names the module and is no file.
#include "host/stylink/resources/module_header.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

Result<Bytes> CompileLinked(const Input& input) {
    const std::string name = input.path.filename().string();
    if (name.empty()) return InputError(input.path, 0, "no module name");
    return resfile::WriteModule(Bytes(name.begin(), name.end()));
}

const Registration linked{"linked", CompileLinked};

}  // namespace

}  // namespace resbuild
