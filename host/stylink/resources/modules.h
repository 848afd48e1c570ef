// Code modules loaded from the resource file. A type-1 resource is the module
// header (host/stylink/resources/module_header.h) followed by the image, a
// position-independent ELF shared object. Loading writes the image into an anonymous memory file and
// opens it with the dynamic loader; the module's entry (`ControlEntry` or
// `SelectFile`) is what the caller gets, and what FreeBlock gives back.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/result.h"

namespace stylink {

struct Platform;

// One module opened by the dynamic loader. Closing it (destruction) unloads the
// code, so the entry must not be called afterwards.
class LoadedModule {
public:
    LoadedModule(void* handle, int fd, void* entry) : handle_(handle), fd_(fd), entry_(entry) {}
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    void* entry() const { return entry_; }

private:
    void* handle_;
    int fd_;  // kept open while loaded: its /proc path names this copy to the loader
    void* entry_;
};

// Every module loaded and not yet freed. Loading the same resource twice gives two
// independent copies, each with its own data.
struct ModuleSet {
    std::vector<std::unique_ptr<LoadedModule>> loaded;
};

// Checks the header and the ELF image, loads it and finds its entry. Fails with
// kErrBadModule for a resource that is no module, is cut short, or exports no
// entry.
Result<void*> LoadModuleImage(Platform& platform, std::span<const std::uint8_t> resource);

// Loads resource `id` of the open resource file: fails with the resource file's
// code, or kErrBadModule when the resource is no loadable module.
Result<void*> LoadModuleResource(Platform& platform, std::uint16_t id);

// Unloads the module whose entry point is `entry`; false when `entry` is none.
bool FreeModuleAt(Platform& platform, const void* entry);

}  // namespace stylink
