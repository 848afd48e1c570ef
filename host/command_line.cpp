#include "host/command_line.h"

namespace host {

Result<CommandLine> ParseCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    bool options = true;
    for (const char* argument : arguments) {
        const std::string_view a = argument;
        // A lone "-" names a file, as it does for most Linux programs.
        if (options && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                options = false;
            } else if (a == "-h" || a == "--help") {
                if (line.action == CommandLine::Action::Run) line.action = CommandLine::Action::Help;
            } else if (a == "-V" || a == "--version") {
                if (line.action == CommandLine::Action::Run) line.action = CommandLine::Action::Version;
            } else {
                return Error{0, "unknown option " + std::string(a) + " (velumark --help lists the options)"};
            }
            continue;
        }
        if (line.picture) return Error{0, "one picture at a time: " + *line.picture + " and " + std::string(a)};
        line.picture = std::string(a);
    }
    return line;
}

std::string_view HelpText() {
    return R"(Usage: velumark [OPTION]... [PICTURE.PCX]
A black-and-white paint program drawn with a pen. Opens PICTURE.PCX, or a new
640 x 400 picture when none is given (a file that is not there yet is created by
the first Save).

  -h, --help      show this help and exit
  -V, --version   show the version and exit
  --              the end of the options: what follows is the picture

Environment:
  STYLINK_DISPLAY      sdl (a window, the default) or headless (a script)
  STYLINK_INPUT        the headless input script
  STYLINK_RECORD       a file to write the session into, as a headless input script
  STYLINK_SCALE        the window's whole-number scale (default: the largest that fits)
  STYLINK_PLATFORM     off: start without the pen platform
  STYLINK_STRICT       1: a call of an operation the platform lacks ends the process
  STYLINK_LPT1         the printer on LPT1: a file or device, |command, or sim:FILE,...
  STYLINK_COM1         the printer on COM1, alike
  STYLINK_DEVICE_TYPE  the device type the platform reports (0x18: printer on COM1)
  STYLINK_DRIVES       DOS drives to host directories, e.g. C=/,D=/home/ann
  STYLINK_DATA         the platform's data directory, seen as C:\STYLINK
Each may also be set in ~/.config/velumark/velumark.conf ($XDG_CONFIG_HOME/velumark/
when set), one NAME=value a line without the STYLINK_ prefix (LPT1=|lp -o raw): how
a program started from the desktop menu gets its printer. The environment wins.

Exit status:
  0    the program ended normally
  1    the program ended after an error
  2    a bad command line, or the display or input script could not be used
  3    STYLINK_STRICT=1 and a call reached no operation
  124  the headless input script was used up
  255  the pen platform was not found
  N    EXIT in an error box ends with the error code's low byte (9001 gives 41)
)";
}

}  // namespace host
