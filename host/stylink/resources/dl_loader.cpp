// The native loader of code modules: the image is an ELF shared object, written
// into an anonymous memory file and opened by the dynamic loader.
#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/stylink/errors.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/module_header.h"
#include "host/stylink/resources/modules.h"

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

}  // namespace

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

}  // namespace stylink
