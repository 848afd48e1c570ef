// DOS file names: at most eight characters, optionally a dot and at most three
// more, upper case, compared without regard to case.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dos {

// A valid 8.3 name in any case. "." and ".." are not names.
bool IsShortName(std::string_view name);

// ASCII letters to upper case; other bytes as they are.
std::string UpperName(std::string_view name);
std::string LowerName(std::string_view name);

// Whether `name` matches the DOS wildcard pattern: both are taken as eight name
// and three extension positions, a '*' fills the rest of its part with '?', and a
// '?' matches any character, the blank padding included. So "*.*" matches every
// name and "*" only names without an extension. Case does not matter.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// A pattern made ready once for matching the many names of a listing.
class NamePattern {
public:
    explicit NamePattern(std::string_view pattern);
    bool Matches(std::string_view name) const;

private:
    std::array<char, 11> positions_;
    bool all_;  // "*.*": every name
};

// The alias number `n` (1, 2, ...) of a host name that is no 8.3 name: up to six
// characters of its name (fewer when n has more digits), "~n", and up to three of
// the text after its last dot, with spaces and leading dots removed and characters
// DOS does not allow made '_': "long name.pcx" -> "LONGNA~1.PCX".
std::string AliasName(std::string_view hostName, int n);

}  // namespace dos
