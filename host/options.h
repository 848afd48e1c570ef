// Option parsing for velumark and velumark-prn, the GNU way: getopt_long with
// abbreviated long options (--vers), bundled short ones (-hV), options before or
// after the operands and "--" to end them; a lone "-" is an operand. The messages
// for a command line that cannot be used are our own, one line each.
#pragma once

#include <getopt.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/result.h"

namespace host {

// Calls `take(value, argument)` for each option in the order given (argument is
// null for an option without one) and returns the operands. `longOptions` ends
// with a zero entry, as getopt_long wants; `shortOptions` is getopt's string. A
// long option's value is its short option's letter, or 256 and above when it has
// none: that is how an error is known to be about a long option. Fails with
// "unknown option -x" (also for an abbreviation that fits two long options),
// "option --x takes no argument" or "option --x needs an argument"; `take` may
// fail too, and its message is passed on.
inline Result<std::vector<std::string>> ParseOptions(int argc, char** argv, std::span<const option> longOptions,
                                                     const char* shortOptions,
                                                     const std::function<Status(int, const char*)>& take) {
    // The leading ':' has getopt tell a missing argument apart, and opterr = 0
    // keeps its own messages out: these name the option as it was typed.
    const std::string optstring = std::string(":") + shortOptions;
    opterr = 0;
    optind = 0;  // a fresh scan, should a process parse more than one line
    for (int value; (value = getopt_long(argc, argv, optstring.c_str(), longOptions.data(), nullptr)) != -1;) {
        // Where getopt has just finished a whole argument; within a bundle of
        // short options it may still be the one before, so that only the long
        // options' messages quote it.
        const std::string typed = argv[optind - 1];
        const std::string name = typed.substr(0, typed.find('='));
        const bool known = optopt >= 256 || (optopt > 0 && std::strchr(shortOptions, optopt) != nullptr);
        if (value == ':')
            return Error{0, "option " +
                                (typed.starts_with("--") ? name : "-" + std::string(1, static_cast<char>(optopt))) +
                                " needs an argument"};
        if (value == '?' && optopt != 0 && !known)
            return Error{0, "unknown option -" + std::string(1, static_cast<char>(optopt))};
        if (value == '?' && known) {
            for (const option& o : longOptions)
                if (o.name != nullptr && o.val == optopt)
                    return Error{0, "option --" + std::string(o.name) + " takes no argument"};
        }
        // An unknown long option, or an abbreviation that fits more than one.
        if (value == '?') return Error{0, "unknown option " + name};
        if (auto taken = take(value, optarg); !taken) return taken.error();
    }
    return std::vector<std::string>(argv + optind, argv + argc);
}

}  // namespace host
