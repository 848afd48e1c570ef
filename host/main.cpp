// Reads the command line, then boots the machine the program runs on: far memory
// and the vector table, the display, the pen platform made resident; then runs the
// program.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "host/command_line.h"
#include "host/display/display.h"
#include "host/dos/machine.h"
#include "host/dos/paths.h"
#include "host/dos/process.h"
#include "host/settings.h"
#include "host/stylink/platform.h"
#include "src/shell/shell.h"
#include "velumark_version.h"

namespace {

bool SettingIs(std::string_view name, std::string_view value) { return host::settings::Get(name) == value; }

}  // namespace

int main(int argc, char** argv) {
    auto line = host::ParseCommandLine(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    if (!line) {
        std::fprintf(stderr, "velumark: %s\n", line.error().message.c_str());
        return host::kUsageStatus;
    }
    if (line->action == host::CommandLine::Action::Help) {
        std::fwrite(host::HelpText().data(), 1, host::HelpText().size(), stdout);
        return 0;
    }
    if (line->action == host::CommandLine::Action::Version) {
        if (*kVelumarkCommit != '\0')
            std::printf("velumark %s (commit %s)\n", kVelumarkVersion, kVelumarkCommit);
        else
            std::printf("velumark %s\n", kVelumarkVersion);
        return 0;
    }

    dos::Machine machine;
    char program[] = "/proc/self/exe";
    // The picture reaches the program as a DOS path on the drives the host's
    // directories are mapped to.
    std::string picture;
    if (line->picture) {
        auto dosPath = dos::DosPathOfArgument(*line->picture);
        if (!dosPath) {
            std::fprintf(stderr, "velumark: %s: %s\n", line->picture->c_str(), dosPath.error().message.c_str());
            return host::kUsageStatus;
        }
        picture = std::move(dosPath.value());
    }
    char* args[] = {program, line->picture ? picture.data() : nullptr, nullptr};
    const int programArgc = line->picture ? 2 : 1;

    if (SettingIs("STYLINK_PLATFORM", "off")) dos::Exit(VelumarkMain(programArgc, args));

    std::string why;
    auto display = display::OpenDisplay(why);
    if (!display) {
        std::fprintf(stderr, "velumark: %s\n", why.c_str());
        return 2;
    }
    stylink::Platform platform(*display);
    platform.strict = SettingIs("STYLINK_STRICT", "1");
    if (const auto type = host::settings::Get("STYLINK_DEVICE_TYPE"))
        platform.deviceType = static_cast<std::uint16_t>(std::strtoul(type->c_str(), nullptr, 0));
    if (!stylink::MakeResident(platform)) {
        std::fputs("velumark: no free vector for the pen platform\n", stderr);
        return 2;
    }
    dos::Exit(VelumarkMain(programArgc, args));
}
