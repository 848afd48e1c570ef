/*
 * Checks, folds and matches 8.3 names, and makes aliases for host names that do not fit the form.
 * Matching lays name and pattern out in the same eleven positions and compares them one by one, so
 * the padding blanks count as characters. Letters are folded by their ASCII ranges, whatever the
 * locale.
 */
#include "host/dos/short_name.h"

#include <algorithm>

namespace dos {

namespace {

bool IsNameChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
    return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// An empty part passes, so a caller that needs text has to test for it.
bool IsPart(std::string_view part, std::size_t maxLength) {
    if (part.size() > maxLength) return false;
    for (unsigned char c : part)
        if (!IsNameChar(c)) return false;
    return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The eleven positions of a name or a pattern: name part padded with blanks to 8,
// extension padded to 3; '*' becomes '?' to the end of its part.
std::array<char, 11> Positions(std::string_view text) {
    std::array<char, 11> out;
    out.fill(' ');
    std::string_view base = text, ext;
    // These two keep their dots in the name part; split at its dot, "." would come out as eleven
    // blanks.
    if (text != "." && text != "..") {
        if (const auto dot = text.find('.'); dot != std::string_view::npos) {
            base = text.substr(0, dot);
            ext = text.substr(dot + 1);
        }
    }
    const auto fill = [&out](std::string_view part, std::size_t at, std::size_t length) {
        for (std::size_t i = 0; i < length && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (std::size_t j = i; j < length; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = Upper(part[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

}  // namespace

bool IsShortName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return !name.empty() && IsPart(name, 8);
    const std::string_view base = name.substr(0, dot), ext = name.substr(dot + 1);
    // A second dot falls into the extension, where IsPart refuses it: "A.B.C" is no short name.
    return !base.empty() && !ext.empty() && IsPart(base, 8) && IsPart(ext, 3);
}

std::string UpperName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = Upper(c);
    return out;
}

std::string LowerName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) { return NamePattern(pattern).Matches(name); }

NamePattern::NamePattern(std::string_view pattern)
    : positions_(Positions(pattern)),
      all_(std::all_of(positions_.begin(), positions_.end(), [](char c) { return c == '?'; })) {}

bool NamePattern::Matches(std::string_view name) const {
    // With '?' in all eleven positions no name can fail, so the name is not even laid out.
    if (all_) return true;
    const auto n = Positions(name);
    for (std::size_t i = 0; i < n.size(); ++i)
        if (positions_[i] != '?' && positions_[i] != n[i]) return false;
    return true;
}

std::string AliasName(std::string_view hostName, int n) {
    while (!hostName.empty() && hostName.front() == '.') hostName.remove_prefix(1);
    std::string_view base = hostName, ext;
    // The last dot splits here, unlike in Positions: "a.tar.gz" has the name part "a.tar", which
    // loses its dot in clean and gives "ATAR~1.GZ".
    if (const auto dot = hostName.rfind('.'); dot != std::string_view::npos) {
        base = hostName.substr(0, dot);
        ext = hostName.substr(dot + 1);
    }
    const auto clean = [](std::string_view part, std::size_t maxLength) {
        std::string out;
        // This goes byte by byte, so a letter that takes two bytes in UTF-8 becomes two '_'.
        for (unsigned char c : part) {
            if (out.size() == maxLength) break;
            if (c == ' ' || c == '.') continue;
            out += IsNameChar(c) ? Upper(static_cast<char>(c)) : '_';
        }
        return out;
    };
    const std::string tail = "~" + std::to_string(n);
    // The tail takes its room from the name part: "~1" leaves six characters, "~12" only five.
    std::string alias = clean(base, tail.size() < 8 ? 8 - tail.size() : 0);
    // A name part of nothing but blanks and dots cleans to nothing, and the alias would otherwise
    // start with '~'.
    if (alias.empty()) alias = "_";
    alias += tail;
    if (const std::string e = clean(ext, 3); !e.empty()) alias += "." + e;
    return alias;
}

}  // namespace dos
