/*
 * Loads code modules by resource id and releases them by entry address. Loading finds the
 * resource's bytes, checks its type and hands them to LoadModuleImage, which records the module in
 * platform.modules.loaded; freeing searches that same list.
 */
#include "host/stylink/resources/modules.h"

#include <algorithm>
#include <string>

#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"

namespace stylink {

namespace {

// Loads type-1 resource `id` as code; the word `type` receives the resource's
// type, as LoadResource gives it.
void* LoadModule(Platform& p, std::uint16_t id, std::uint16_t* type, std::uint16_t* error) {
    // Done before loading, so the type is reported even when the load fails; for an unknown id it
    // is left as it was.
    if (type != nullptr)
        if (const resfile::Entry* entry = resfile::FindEntry(p.resources.directory, id)) *type = entry->type;
    auto loaded = LoadModuleResource(p, id);
    *error = loaded ? kOk : loaded.error().code;
    return loaded ? *loaded : nullptr;
}

}  // namespace

void RegisterModuleOps(OpTable& t) { t.Add<op::LoadModule>(LoadModule); }

Result<void*> LoadModuleResource(Platform& platform, std::uint16_t id) {
    auto bytes = FindResource(platform.resources, id);
    if (!bytes) return bytes.error();
    // Not tested for null: this relies on FindResource succeeding only for ids the directory
    // holds.
    const resfile::Entry* entry = resfile::FindEntry(platform.resources.directory, id);
    if (entry->type != static_cast<std::uint16_t>(resfile::ResourceType::Module))
        return Error{kErrBadModule, "resource " + std::to_string(id) + " is no code module"};
    return LoadModuleImage(platform, *bytes);
}

bool FreeModuleAt(Platform& platform, const void* entry) {
    auto& loaded = platform.modules.loaded;
    const auto it =
        std::find_if(loaded.begin(), loaded.end(), [entry](const auto& module) { return module->entry() == entry; });
    if (it == loaded.end()) return false;
    // Drops one record and destroys its LoadedModule. If several loads gave the same entry, each
    // needs its own call.
    loaded.erase(it);
    return true;
}

}  // namespace stylink
