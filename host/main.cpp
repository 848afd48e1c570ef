// Reads the command line and the settings, then boots the machine the program
// runs on: far memory and the vector table, the file system, the display, the pen
// platform made resident; then runs the program.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/command_line.h"
#include "host/display/display.h"
#include "host/dos/atomic_file.h"
#include "host/dos/file_stream.h"
#include "host/dos/machine.h"
#include "host/dos/paths.h"
#include "host/dos/process.h"
#include "host/recovery/commands.h"
#include "host/recovery/folder.h"
#include "host/settings.h"
#include "host/stylink/platform.h"
#include "src/shell/shell.h"
#include "velumark_version.h"

namespace {

bool SettingIs(std::string_view name, std::string_view value) { return host::settings::Get(name) == value; }

int Refuse(const std::string& why) {
    std::fprintf(stderr, "velumark: %s\n", why.c_str());
    return host::kUsageStatus;
}

// What --help and --version print; output that did not arrive, on a full disk or
// a closed pipe, is a failure, as for any GNU program.
int Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "velumark: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// Standard input in whole: the picture of "velumark -".
bool ReadStandardInput(std::string& bytes) {
    char buffer[65536];
    for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto line = host::ParseCommandLine(argc, argv);
    if (!line) return Refuse(line.error().message);
    if (line->action == host::CommandLine::Action::Help) return Print(host::HelpText());
    if (line->action == host::CommandLine::Action::Version) {
        return Print(std::string("velumark ") + kVelumarkVersion +
                     (*kVelumarkCommit != '\0' ? std::string(" (commit ") + kVelumarkCommit + ")" : "") + "\n");
    }
    if (auto checked = host::settings::CheckEnvironment(); !checked) return Refuse(checked.error().message);
    const bool headless = SettingIs("STYLINK_DISPLAY", "headless");
    if (line->action == host::CommandLine::Action::ListRecovery)
        return recovery::ListCopiesCommand(recovery::RecoveryFolder(headless), stdout);
    if (line->action == host::CommandLine::Action::DiscardRecovery)
        return recovery::DiscardCopiesCommand(recovery::RecoveryFolder(headless), line->discard, stdout, stderr);

    dos::Machine machine;
    char program[] = "/proc/self/exe";
    // The picture reaches the program as a DOS path on the drives the host's
    // directories are mapped to, or as the console device when it is piped in.
    std::string picture;
    if (line->picture == host::kStandardInput) {
        std::string bytes;
        if (!ReadStandardInput(bytes)) {
            std::fprintf(stderr, "velumark: standard input: %s\n", std::strerror(errno));
            return 1;
        }
        dos::SetConsoleInput(std::move(bytes));
        picture = dos::kConsole;
    } else if (line->picture) {
        auto dosPath = dos::DosPathOfArgument(*line->picture);
        if (!dosPath) return Refuse(*line->picture + ": " + dosPath.error().message);
        picture = std::move(dosPath.value());
    }
    char* args[] = {program, line->picture ? picture.data() : nullptr, nullptr};
    const int programArgc = line->picture ? 2 : 1;

    if (SettingIs("STYLINK_PLATFORM", "off")) dos::Exit(VelumarkMain(programArgc, args));

    std::string why;
    auto display = display::OpenDisplay(why);
    if (!display) return Refuse(why);
    stylink::Platform platform(*display);
    platform.strict = SettingIs("STYLINK_STRICT", "1");
    if (const auto type = host::settings::Get("STYLINK_DEVICE_TYPE"); type && !type->empty())
        platform.deviceType = static_cast<std::uint16_t>(std::strtoul(type->c_str(), nullptr, 0));
    stylink::ConfigureRecovery(platform, headless);
    dos::SetSafekeepingFolder(platform.recovery.folder);
    // Once the display is open: a window library that takes these signals for a
    // click on the close box would ask a question nobody may be there to answer.
    dos::CatchEndSignals();
    if (!stylink::MakeResident(platform)) {
        std::fputs("velumark: no free vector for the pen platform\n", stderr);
        return 2;
    }
    dos::Exit(VelumarkMain(programArgc, args));
}
