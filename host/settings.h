// The program's settings: each STYLINK_ variable may also be set once in a file,
// for a program started from a desktop menu, which has no environment of its own.
//
// The file is $XDG_CONFIG_HOME/velumark/velumark.conf (~/.config/velumark/ when
// XDG_CONFIG_HOME is unset). Each line is NAME=value with the name written without
// its STYLINK_ prefix (LPT1=|lp -o raw); the prefixed name is taken too. Blanks
// around the name and the value are dropped; a line whose first non-blank
// character is # is a comment, and blank lines are skipped. A later line for a
// name replaces an earlier one. The file is read once, on the first question; a
// line that is not NAME=value, names no setting or gives it a value it cannot take
// is reported on standard error with the file's name and the line's number, and
// the rest are used. A file that is not there is no error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/result.h"

namespace host::settings {

// NAME is a variable's full name ("STYLINK_LPT1"). The environment wins (a
// variable set to the empty string included); else the settings file's line for
// it; else nothing. A value from the file has the setting's form (or is empty).
std::optional<std::string> Get(std::string_view name);

// Every STYLINK_ variable of the environment checked against the form its setting
// takes (an empty one leaves the default): the first that has not, as a one-line
// message ("STYLINK_STRICT must be 0 or 1, not \"yes\""). Start-up refuses to run
// with it.
Status CheckEnvironment();

}  // namespace host::settings
