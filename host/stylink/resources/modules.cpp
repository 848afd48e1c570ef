#include "host/stylink/resources/modules.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/module_header.h"
#include "host/stylink/resources/resource_file.h"

namespace stylink {

namespace {

// The names a module may export as its entry, in the order they are tried.
constexpr const char* kEntryNames[] = {"ControlEntry", "SelectFile"};

Error Bad(std::string why) { return Error{kErrBadModule, std::move(why)}; }

// A whole 64-bit ELF shared object: its headers and segments all inside the image.
Status CheckElfObject(std::span<const std::uint8_t> image) {
    const auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(image), image.size());
    if (!end) return Bad("image is no whole 64-bit ELF file (" + end.error().message + ")");
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    if (header.e_type != ET_DYN) return Bad("image is no ELF shared object");
    return Success();
}

Result<std::span<const std::uint8_t>> CheckedImage(std::span<const std::uint8_t> resource) {
    auto image = resfile::ReadModule(resource);
    if (!image) return image.error();
    if (Status elf = CheckElfObject(*image); !elf) return elf.error();
    return image;
}

void* FindEntry(void* handle) {
    for (const char* name : kEntryNames)
        if (void* entry = dlsym(handle, name)) return entry;
    return nullptr;
}

// Loads type-1 resource `id` as code; the word `type` receives the resource's
// type, as LoadResource gives it.
void* LoadModule(Platform& p, std::uint16_t id, std::uint16_t* type, std::uint16_t* error) {
    if (type != nullptr)
        if (const resfile::Entry* entry = resfile::FindEntry(p.resources.directory, id)) *type = entry->type;
    auto loaded = LoadModuleResource(p, id);
    *error = loaded ? kOk : loaded.error().code;
    return loaded ? *loaded : nullptr;
}

}  // namespace

void RegisterModuleOps(OpTable& t) { t.Add<op::LoadModule>(LoadModule); }

LoadedModule::~LoadedModule() {
    dlclose(handle_);
    close(fd_);
}

Result<void*> LoadModuleImage(Platform& platform, std::span<const std::uint8_t> resource) {
    auto checked = CheckedImage(resource);
    if (!checked) return checked.error();
    const std::span<const std::uint8_t> image = *checked;

    const int fd = memfd_create("stylink-module", MFD_CLOEXEC);
    if (fd < 0) return Error{kErrNoMemory, "no memory file for the module"};
    std::size_t written = 0;
    while (written < image.size()) {
        const ssize_t n = write(fd, image.data() + written, image.size() - written);
        if (n <= 0) {
            close(fd);
            return Error{kErrNoMemory, "cannot write the module's memory file"};
        }
        written += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        close(fd);
        return Bad(std::string("the loader refused the image: ") + dlerror());
    }
    void* entry = FindEntry(handle);
    if (entry == nullptr) {
        dlclose(handle);
        close(fd);
        return Bad("the module exports no entry");
    }
    platform.modules.loaded.push_back(std::make_unique<LoadedModule>(handle, fd, entry));
    return entry;
}

Result<void*> LoadModuleResource(Platform& platform, std::uint16_t id) {
    auto bytes = FindResource(platform.resources, id);
    if (!bytes) return bytes.error();
    const resfile::Entry* entry = resfile::FindEntry(platform.resources.directory, id);
    if (entry->type != static_cast<std::uint16_t>(resfile::ResourceType::Module))
        return Bad("resource " + std::to_string(id) + " is no code module");
    return LoadModuleImage(platform, *bytes);
}

bool FreeModuleAt(Platform& platform, const void* entry) {
    auto& loaded = platform.modules.loaded;
    const auto it =
        std::find_if(loaded.begin(), loaded.end(), [entry](const auto& module) { return module->entry() == entry; });
    if (it == loaded.end()) return false;
    loaded.erase(it);
    return true;
}

}  // namespace stylink
