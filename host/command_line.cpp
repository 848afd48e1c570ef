/*
 * Turns argv into a CommandLine value and holds the text that --help prints. ParseOptions walks
 * the options and hands them to a lambda that records an action; the operands it gives back are
 * checked afterwards. The action's starting value, Run, doubles as the mark that no option has
 * chosen one yet, and it decides whether the operands are looked at. Nothing is printed here and
 * the process is not ended: a bad command line comes back as an Error whose message the caller can
 * show.
 */
#include "host/command_line.h"

#include "host/options.h"

namespace host {

namespace {

// These options have no short letter. Starting at 256 keeps their values above any single
// character, so neither can be mistaken for 'h' or 'V' in the switch below; kDiscardRecoveryOption
// becomes 257.
enum : int { kRecoverOption = 256, kDiscardRecoveryOption };

// The options. A new one is a line here and a case below, and a line in the help.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"recover", no_argument, nullptr, kRecoverOption},
    {"discard-recovery", required_argument, nullptr, kDiscardRecoveryOption},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

// Works in two passes: options first, through the lambda, then the operands that remain. The order
// of the checks after the first pass decides which message a command line with several mistakes
// gets.
Result<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    // The short letters in "hV" must agree with the last column of kOptions, which gives --help
    // and --version the same values as -h and -V. Neither letter has a colon after it, so neither
    // takes a value. The lambda writes into `line` by reference.
    auto operands = ParseOptions(argc, argv, kOptions, "hV", [&line](int option, const char* value) -> Status {
        // Version is the starting value because 'V' has no case of its own and falls to the
        // default. An option added to kOptions without a case would therefore act as --version.
        CommandLine::Action action = CommandLine::Action::Version;
        switch (option) {
            case 'h': action = CommandLine::Action::Help; break;
            case kRecoverOption: action = CommandLine::Action::ListRecovery; break;
            case kDiscardRecoveryOption:
                // `value` is read in this case alone, because this is the one option declared with
                // required_argument. That declaration still lets --discard-recovery= through with
                // an empty string, so emptiness is tested here, even when an earlier option has
                // already set the action.
                if (*value == '\0') return Error{0, "--discard-recovery needs a picture"};
                action = CommandLine::Action::DiscardRecovery;
                // Stored whether or not this option wins the action: after --help
                // --discard-recovery=A.PCX the action is Help and `discard` is still filled. Read
                // it only when the action is DiscardRecovery.
                line.discard = value;
                break;
            default: break;
        }
        // With --help --version, the first call changes Run to Help and the second finds Help and
        // leaves it. The same holds for the two recovery options.
        if (line.action == CommandLine::Action::Run) line.action = action;
        return Success();
    });
    // The hint is added to messages from the option pass, including the one from the lambda; the
    // operand errors below go out without it.
    if (!operands) return Error{0, operands.error().message + " (velumark --help lists the options)"};
    // Must come before the operand checks: --version A.PCX B.PCX succeeds, with `picture` left
    // unset.
    if (line.action != CommandLine::Action::Run) return line;
    // Names the first two operands, however many more there are.
    if (operands->size() > 1) return Error{0, "one picture at a time: " + (*operands)[0] + " and " + (*operands)[1]};
    // No operand leaves `picture` without a value, which is distinct from an empty name; the
    // latter, as in velumark "", is refused on the next line.
    if (operands->empty()) return line;
    if (operands->front().empty()) return Error{0, "the picture's name is empty"};
    // A lone "-" passes through unchanged and equals kStandardInput, so telling it from a file
    // name is left to the caller.
    line.picture = std::move(operands->front());
    return line;
}

// The view points at a string literal, so it stays valid for the whole run and needs no owner. In
// the raw literal line breaks and backslashes stand as typed, and a closing parenthesis directly
// followed by a double quote would end the text early.
std::string_view HelpText() {
    return R"(Usage: velumark [OPTION]... [PICTURE.PCX]
A black-and-white paint program drawn with a pen. Opens PICTURE.PCX, or a new
640 x 400 picture when none is given (a file that is not there yet is created by
the first Save). PNG, PBM, PGM and PPM files open too, told by their content; a
picture with shades, transparency or too large a size becomes a 1-bit copy that
Save does not write over its file unasked. A name ending in .png is saved as PNG,
in .pbm (or .pgm, .ppm, .pnm) as PBM, any other as PCX. A PICTURE.PCX of - is read from standard input and has no name:
Save asks for one.
In a window, Cut and Copy also put the selection on the desktop's clipboard (as
PNG and PBM), and Paste takes a picture another program put there since.

  -h, --help      show this help and exit
  -V, --version   show the version and exit
  --recover       list the recovery copies of unsaved pictures (picture, time,
                  size, state, file) and exit
  --discard-recovery=PICTURE
                  remove the recovery copies of PICTURE (a folder: its pictures
                  without a name) whose programs have ended, and exit
  --              the end of the options: what follows is the picture

Environment:
  STYLINK_DISPLAY      sdl (a window, the default) or headless (a script)
  STYLINK_INPUT        the headless input script
  STYLINK_RECORD       a file to write the session into, as a headless input script
  STYLINK_SCALE        the window's starting whole-number scale (default: the largest
                       that fits); the window may be resized and maximised, and F11
                       makes it full screen and back
  STYLINK_PLATFORM     off: start without the pen platform
  STYLINK_STRICT       1: a call of an operation the platform lacks ends the process
  STYLINK_LPT1         the printer on LPT1: a file or device, |command (shell quoting,
                       no shell), or sim:FILE,...
  STYLINK_COM1         the printer on COM1, alike
  STYLINK_PRINTER      what the printer speaks: laserjet (the default) or epson
  STYLINK_DEVICE_TYPE  the device type the platform reports (0x18: printer on COM1)
  STYLINK_DRIVES       DOS drives to host directories, e.g. C=/,D=/home/ann
  STYLINK_DATA         the platform's data directory, seen as C:\STYLINK
  STYLINK_DITHER       how a picture with shades becomes black and white: atkinson
                       (the default) or floyd-steinberg
  STYLINK_RECOVERY_SECONDS  seconds to a change's recovery copy (5; 0: none)
  STYLINK_STATE        the program's state folder: recovery copies in its recovery/
                       (default $XDG_STATE_HOME/velumark, ~/.local/state/velumark)
A bad value in the environment is refused at start (status 2).

Each may also be set in ~/.config/velumark/velumark.conf ($XDG_CONFIG_HOME/velumark/
when set), one NAME=value a line without the STYLINK_ prefix (LPT1=|lp -o raw): how
a program started from the desktop menu gets its printer. The environment wins; a
line the program cannot use is reported with its number and skipped.

Exit status:
  0    the program ended normally
  1    the program ended after an error; the pen platform did not start ("Error N
       Initializing Stylink" on standard output); standard input (for -) could not
       be read, or what --help or --version prints could not be written
  2    a bad command line or STYLINK_ value, or the display or the input script
       could not be used
  3    STYLINK_STRICT=1 and a call reached no operation
  124  the headless input script was used up
  255  a call reached the pen platform when it was not there: a code module's
       message ("Stylora not present", or "Stylink library not present or
       initialized") on standard output
  N    EXIT in an error box, or an error that ends the program without one (9000,
       9001, 8): the error code's low byte (9001 gives 41). N may be any of the
       above: EXIT after "Error 2" ends with 2, as a bad command line does, which
       says why on standard error before anything is shown.
)";
}

}  // namespace host
