// The Linux command line of velumark, read before the machine starts: the options
// a Linux user expects, and at most one picture, which the program then gets as
// its argument 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/result.h"

namespace host {

struct CommandLine {
    enum class Action { Run, Help, Version, ListRecovery, DiscardRecovery };
    Action action = Action::Run;
    // As given, a host path or a DOS path; kStandardInput for the picture on
    // standard input.
    std::optional<std::string> picture;
    // --discard-recovery: the picture (or folder) whose recovery copies go.
    std::string discard;
};

inline constexpr std::string_view kStandardInput = "-";

// The whole command line, argv[0] first; getopt_long may reorder argv. Options
// may come before or after the picture, long ones abbreviated, short ones
// bundled; "--" ends them, so that a picture whose name starts with "-" can
// still be opened. The first of --help and --version wins. An unknown option, a
// second picture or an empty name fails with a one-line message.
Result<CommandLine> ParseCommandLine(int argc, char** argv);

// What --help prints: usage, the options, every STYLINK_ variable in one line and
// the exit statuses.
std::string_view HelpText();

// Exit status for a command line that cannot be used.
inline constexpr int kUsageStatus = 2;

}  // namespace host
