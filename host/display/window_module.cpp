#include "host/display/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/command_line.h"
#include "host/display/foreign_allocations.h"
#include "host/dos/file_system.h"
#include "host/dos/process.h"

namespace display {

namespace {

constexpr char kModuleName[] = "velumark-window.so";
constexpr char kHowToRunHeadless[] = "; set STYLINK_DISPLAY=headless to run without one";

std::filesystem::path ModulePath() {
    const auto beside = dos::ExecutableDirectory();
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside / kModuleName, ec)) return beside / kModuleName;
    return beside.parent_path() / "lib" / "velumark" / kModuleName;
}

// Loads the module and opens its window, or gives nothing with one line in `why`.
std::unique_ptr<Display> OpenModuleWindow(std::string& why) {
    // What the dynamic loader and SDL keep for the life of the process is not ours.
    StopCountingLeaks();
    const auto path = ModulePath();
    // Bound lazily, as the dynamic loader binds a program's own libraries: binding
    // all of SDL's at once would cost the first frame a few milliseconds.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        why = "cannot open a window: its module cannot be loaded (" + std::string(dlerror()) + ")" + kHowToRunHeadless;
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenWindowEntry>(dlsym(module, kOpenWindowEntry));
    if (open == nullptr) {
        why = "cannot open a window: " + path.string() + " is not Velumark's window module" + kHowToRunHeadless;
        dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<Display>(open(why));
}

}  // namespace

std::unique_ptr<Display> OpenWindow() {
    std::string why;
    auto window = OpenModuleWindow(why);
    if (window == nullptr) {
        std::fprintf(stderr, "velumark: %s\n", why.c_str());
        dos::Exit(host::kUsageStatus);
    }
    return window;
}

}  // namespace display
