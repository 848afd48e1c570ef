/*
 * Picks the display backend from the settings and, when a record file is named, hands it to the
 * recorder, which then owns it.
 */
#include <string>

#include "host/display/display.h"
#include "host/display/headless.h"
#include "host/display/recorder.h"
#include "host/display/window_module.h"
#include "host/settings.h"

namespace display {

namespace {

std::unique_ptr<Display> OpenBackend(std::string& why) {
    const std::string backend = host::settings::Get("STYLINK_DISPLAY").value_or("");
    if (backend == "headless") return OpenHeadless(why);
    // An unset setting and an empty one look the same here.
    if (backend == "sdl" || backend.empty()) return OpenWindow();
    why = "STYLINK_DISPLAY must be sdl or headless, not \"" + backend + "\"";
    return nullptr;
}

}  // namespace

std::unique_ptr<Display> OpenDisplay(std::string& why) {
    auto display = OpenBackend(why);
    const auto record = host::settings::Get("STYLINK_RECORD");
    // A null backend returns first, so no record file is created for it.
    if (!display || !record || record->empty()) return display;
    return OpenRecorder(std::move(display), *record, why);
}

}  // namespace display
