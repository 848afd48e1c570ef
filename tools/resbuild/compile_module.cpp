// Kind "module": a code module, the 16-byte header of the program's module format
// ("MZ", no relocations, the image right behind the header, memory and image size
// as the low 16 bits of the image's length) in front of a position-independent ELF
// shared object that the build made.
#include "abi/bytes.h"
#include "host/stylink/resources/modules.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

Result<Bytes> CompileModule(const Input& input) {
    auto image = ReadBinary(input.path);
    if (!image) return image.error();
    if (image->size() < 4 || (*image)[0] != 0x7f || (*image)[1] != 'E' || (*image)[2] != 'L' || (*image)[3] != 'F')
        return InputError(input.path, 0, "not an ELF shared object");
    Bytes module(stylink::kModuleHeaderBytes, 0);
    module[0] = 'M';
    module[1] = 'Z';
    const auto size = static_cast<std::uint16_t>(image->size());
    dos::Poke16(module.data(), 4, stylink::kModuleHeaderBytes);  // the (empty) relocation table
    dos::Poke16(module.data(), 6, stylink::kModuleHeaderBytes);  // the image
    dos::Poke16(module.data(), 8, size);
    dos::Poke16(module.data(), 10, size);
    module.insert(module.end(), image->begin(), image->end());
    return module;
}

const Registration module{"module", CompileModule};

}  // namespace

}  // namespace resbuild
