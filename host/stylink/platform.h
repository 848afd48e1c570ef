// The pen platform: one context holding everything the operations act on. The
// program reaches it only through the far entry that MakeResident installs.
#pragma once

#include <cstdint>
#include <span>

#include "host/bios/keyboard.h"
#include "host/display/display.h"
#include "host/stylink/events/state.h"
#include "host/stylink/graphics/state.h"
#include "host/stylink/optable.h"
#include "host/stylink/recovery/state.h"
#include "host/stylink/resources/modules.h"
#include "host/stylink/resources/state.h"
#include "host/stylink/text/state.h"
#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform {
    // Builds the screen in far memory and registers every operation. The display
    // and the installed dos::Machine must outlive the platform.
    explicit Platform(display::Display& display);

    display::Display& display;
    // The BIOS keyboard reports the display's shift keys while the platform runs.
    bios::Keyboard keyboard;
    OpTable ops;
    // A call that reaches no handler ends the process (STYLINK_STRICT=1, for tests)
    // instead of only returning kCallFailed.
    bool strict = false;
    bool initialised = false;
    std::uint16_t startupMode = 0;
    std::uint16_t deviceType = 0;

    EventState events;
    GraphicsState graphics;
    WindowState windows;
    ResourceState resources;
    ModuleSet modules;
    TextState text;
    RecoveryState recovery;
};

// Runs one far call: slot 0 the operation number, then its arguments.
Slot Dispatch(Platform& platform, std::span<const Slot> slots);

// Installs the platform's entry stub in the first free vector of 0x60..0x67. Returns
// false when all eight are taken.
bool MakeResident(Platform& platform);

}  // namespace stylink
