// A whole machine for a test: far memory, a headless display driven by a script,
// the pen platform made resident and started through the program's binding. The
// program's own functions can then be called as at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "host/display/headless.h"
#include "host/dos/machine.h"
#include "host/stylink/platform.h"

namespace test {

class TestMachine {
public:
    // `script` is headless input as STYLINK_INPUT would give it; it must parse.
    explicit TestMachine(std::string_view script = "");
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    dos::Machine& machine() { return machine_; }
    display::HeadlessDisplay& display() { return *display_; }
    stylink::Platform& platform() { return *platform_; }

private:
    dos::Machine machine_;
    std::unique_ptr<display::HeadlessDisplay> display_;
    std::unique_ptr<stylink::Platform> platform_;
};

// Fetches events as a program waiting for input does, until one is not a null
// event (a few tries at most): the script gives its next line only to a program
// whose last event was a null one. Returns the event's type.
std::uint16_t NextEvent(std::uint8_t* record);

}  // namespace test
