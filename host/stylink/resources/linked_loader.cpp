// The loader of code modules linked into the program: a module resource's image
// is the module's name, and loading finds its entry in the table the build wrote.
// Each load is recorded as the dynamic loader's are, so that FreeBlock of the
// entry frees it; the code and its data stay, since they are the program's own.
#include <string_view>

#include "host/stylink/errors.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/linked_modules.h"
#include "host/stylink/resources/module_header.h"
#include "host/stylink/resources/modules.h"

namespace stylink {

LoadedModule::~LoadedModule() = default;

Result<void*> LoadModuleImage(Platform& platform, std::span<const std::uint8_t> resource) {
    auto image = resfile::ReadModule(resource);
    if (!image) return image.error();
    const std::string_view name(reinterpret_cast<const char*>(image->data()), image->size());
    for (const LinkedModule* module = kLinkedModules; module->name != nullptr; ++module) {
        if (name != module->name) continue;
        platform.modules.loaded.push_back(std::make_unique<LoadedModule>(nullptr, -1, module->entry));
        return module->entry;
    }
    return Error{kErrBadModule, "no module called \"" + std::string(name) + "\" is linked into the program"};
}

}  // namespace stylink
