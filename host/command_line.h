// The Linux command line of velumark, read before the machine starts: the options
// a Linux user expects, and at most one picture, which the program then gets as
// its argument 1.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/result.h"

namespace host {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    std::optional<std::string> picture;  // as given, a host path or a DOS path
};

// The arguments after the program's name. Options may come before or after the
// picture; "--" ends them, so that a picture whose name starts with "-" can still
// be opened. An unknown option, or a second picture, fails with a one-line message.
Result<CommandLine> ParseCommandLine(std::span<const char* const> arguments);

// What --help prints: usage, the options, every STYLINK_ variable in one line and
// the exit statuses.
std::string_view HelpText();

// Exit status for a command line that cannot be used.
inline constexpr int kUsageStatus = 2;

}  // namespace host
