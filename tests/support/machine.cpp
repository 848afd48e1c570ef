#include "tests/support/machine.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "src/platform/binding.h"

namespace test {

TestMachine::TestMachine(std::string_view script) {
    auto parsed = display::ParseScript(script);
    if (auto* error = std::get_if<display::ScriptError>(&parsed)) {
        std::fprintf(stderr, "test script line %d: %s\n", error->line, error->message.c_str());
        std::abort();
    }
    display_ = std::make_unique<display::HeadlessDisplay>(std::move(std::get<std::vector<display::ScriptLine>>(parsed)));
    platform_ = std::make_unique<stylink::Platform>(*display_);
    platform_->strict = true;
    stylink::MakeResident(*platform_);
    Initialise();
}

TestMachine::~TestMachine() { Terminate(); }

}  // namespace test
