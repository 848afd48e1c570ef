/*
 * Chooses the display backend from the environment and, if asked, wraps it in a recorder. Failures
 * come back as a null pointer with the reason in `why`.
 */
#include <cstdlib>
#include <string_view>

#include "host/display/display.h"
#include "host/display/headless.h"
#include "host/display/recorder.h"
#include "host/display/sdl.h"

namespace display {

namespace {

std::unique_ptr<Display> OpenBackend(std::string& why) {
    const char* name = std::getenv("STYLINK_DISPLAY");
    // A variable set to an empty string counts as unset.
    const std::string_view backend = name != nullptr && *name != '\0' ? name : "sdl";
    if (backend == "headless") return OpenHeadless(why);
    if (backend == "sdl") return OpenSdl(why);
    why = "STYLINK_DISPLAY must be sdl or headless, not \"" + std::string(backend) + "\"";
    return nullptr;
}

}  // namespace

std::unique_ptr<Display> OpenDisplay(std::string& why) {
    auto display = OpenBackend(why);
    const char* record = std::getenv("STYLINK_RECORD");
    // A failed backend returns here, before recording is tried, so its own reason stays in `why`.
    if (!display || record == nullptr || *record == '\0') return display;
    return OpenRecorder(std::move(display), record, why);
}

}  // namespace display
