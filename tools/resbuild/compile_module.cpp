// Kind "module": a code module, the module header in front of a
// position-independent ELF shared object that the build made.
#include <elf.h>

#include <cstring>

#include "host/stylink/resources/module_header.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

Result<Bytes> CompileModule(const Input& input) {
    auto image = ReadBinary(input.path);
    if (!image) return image.error();
    if (image->size() < SELFMAG || std::memcmp(image->data(), ELFMAG, SELFMAG) != 0)
        return InputError(input.path, 0, "not an ELF shared object");
    return resfile::WriteModule(*image);
}

const Registration module{"module", CompileModule};

}  // namespace

}  // namespace resbuild
