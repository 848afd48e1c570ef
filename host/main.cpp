// Boots the machine the program runs on: far memory and the vector table, the
// display, the pen platform made resident; then runs the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/display/display.h"
#include "host/dos/machine.h"
#include "host/dos/paths.h"
#include "host/dos/process.h"
#include "host/stylink/platform.h"
#include "src/shell/shell.h"

namespace {

bool EnvIs(const char* name, std::string_view value) {
    const char* v = std::getenv(name);
    return v != nullptr && value == v;
}

}  // namespace

int main(int argc, char** argv) {
    dos::Machine machine;
    char program[] = "/proc/self/exe";
    // The picture reaches the program as a DOS path on the drives the host's
    // directories are mapped to.
    std::string picture;
    if (argc > 1) {
        auto dosPath = dos::DosPathOfArgument(argv[1]);
        if (!dosPath) {
            std::fprintf(stderr, "velumark: %s: %s\n", argv[1], dosPath.error().message.c_str());
            return 2;
        }
        picture = std::move(dosPath.value());
    }
    char* args[] = {program, argc > 1 ? picture.data() : nullptr, nullptr};
    const int programArgc = argc > 1 ? 2 : 1;

    if (EnvIs("STYLINK_PLATFORM", "off")) dos::Exit(VelumarkMain(programArgc, args));

    std::string why;
    auto display = display::OpenDisplay(why);
    if (!display) {
        std::fprintf(stderr, "velumark: %s\n", why.c_str());
        return 2;
    }
    stylink::Platform platform(*display);
    platform.strict = EnvIs("STYLINK_STRICT", "1");
    if (const char* type = std::getenv("STYLINK_DEVICE_TYPE"))
        platform.deviceType = static_cast<std::uint16_t>(std::strtoul(type, nullptr, 0));
    if (!stylink::MakeResident(platform)) {
        std::fputs("velumark: no free vector for the pen platform\n", stderr);
        return 2;
    }
    dos::Exit(VelumarkMain(programArgc, args));
}
