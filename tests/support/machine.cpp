/*
 * Runs the platform in the test's own process on a headless display fed by a script. The display
 * is made before the platform that refers to it, and a script that does not parse aborts the
 * process.
 */
#include "tests/support/machine.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "abi/bytes.h"
#include "src/platform/binding.h"
#include "src/platform/events.h"

namespace test {

TestMachine::TestMachine(std::string_view script) {
    auto parsed = display::ParseScript(script);
    if (auto* error = std::get_if<display::ScriptError>(&parsed)) {
        std::fprintf(stderr, "test script line %d: %s\n", error->line, error->message.c_str());
        std::abort();
    }
    display_ =
        std::make_unique<display::HeadlessDisplay>(std::move(std::get<std::vector<display::ScriptLine>>(parsed)));
    platform_ = std::make_unique<stylink::Platform>(*display_);
    platform_->strict = true;
    stylink::MakeResident(*platform_);
    Initialise();
}

// Terminate runs before the members are destroyed, while the platform and its display still exist.
TestMachine::~TestMachine() { Terminate(); }

std::uint16_t NextEvent(std::uint8_t* record) {
    constexpr std::uint16_t kNull = 3;
    std::uint16_t type = kNull;
    // Skips at most two null events; a third is returned as type 3.
    for (int i = 0; i < 3 && type == kNull; ++i) {
        u16 error = 0;
        GetEvent(record, &error);
        type = dos::Peek16(record, 0);
    }
    return type;
}

}  // namespace test
