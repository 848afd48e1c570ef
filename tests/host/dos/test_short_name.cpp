// DOS names: what is an 8.3 name, wildcard matching, and the aliases host names get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dos/directory.h"
#include "host/dos/short_name.h"

namespace {

// At most eight characters, then optionally one dot and one to three more; neither part may be
// empty when there is a dot. The last name is five bytes long and would fit, but it has bytes
// outside ASCII.
TEST(ShortName, EightDotThreeInAnyCase) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"NONAME.PCX", true},
        {"noname.pcx", true},
        {"A", true},
        {"ABCDEFGH.IJK", true},
        {"README", true},
        {"$X~1!.{}", true},
        {"ABCDEFGHI", false},
        {"A.BCDE", false},
        {"A.B.C", false},
        {".PCX", false},
        {"A.", false},
        {"", false},
        {".", false},
        {"..", false},
        {"A B.PCX", false},
        {"A+B", false},
        {"A*.PCX", false},
        {"A?", false},
        {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dos::IsShortName(c.name), c.valid) << c.name;
}

// Each part is compared as if padded with blanks, and "?" accepts a blank. So "A?" takes A and AB,
// but not ABC, whose third position should be blank. A pattern without a dot asks for an empty
// extension, so "*" refuses README.TXT.
TEST(ShortName, WildcardsMatchByPositions) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"PICTURE.PCX", "*.*", true},
        {"README", "*.*", true},
        {"..", "*.*", true},
        {"PICTURE.PCX", "*.pcx", true},
        {"picture.pcx", "*.PCX", true},
        {"PICTURE.BMP", "*.PCX", false},
        {"README", "*", true},
        {"README.TXT", "*", false},
        {"A.PCX", "A?.PCX", true},
        {"AB.PCX", "A?.PCX", true},
        {"ABC.PCX", "A?.PCX", false},
        {"PIC1.PCX", "P*1.PCX", true},
        {"PIC2.PCX", "P*1.PCX", true},  // '*' ends its part: P???????
        {"ABCDEFGH.PCX", "ABCDEFGH.P*", true},
        {"X.PCX", "Y.PCX", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(ShortName, AliasesKeepWhatDosAllows) {
    EXPECT_EQ(dos::AliasName("long name.pcx", 1), "LONGNA~1.PCX");
    EXPECT_EQ(dos::AliasName("longfilename.pcx", 2), "LONGFI~2.PCX");
    // Only the last dot starts an extension, cut to three characters; the others are dropped.
    EXPECT_EQ(dos::AliasName("a.b.c.jpeg", 1), "ABC~1.JPE");
    EXPECT_EQ(dos::AliasName(".bashrc", 1), "BASHRC~1");
    EXPECT_EQ(dos::AliasName("x+y=z", 1), "X_Y_Z~1");
    // The accented letter is two bytes in UTF-8, and each becomes an underscore.
    EXPECT_EQ(dos::AliasName("caf\xc3\xa9.pcx", 1), "CAF__~1.PCX");
    // A longer number takes room from the name: five letters and "~12" make eight.
    EXPECT_EQ(dos::AliasName("verylongname", 12), "VERYL~12");
    EXPECT_EQ(dos::AliasName("...", 1), "_~1");
}

TEST(ShortName, NamesAreGivenInHostOrderWithShortNamesFirst) {
    // Whatever order the host lists them in, the same names get the same DOS names.
    const std::vector<std::string> hostNames = {"long name.pcx", "Pic.PCX",      "long nail.pcx",
                                                "PIC.pcx",       "LONGNA~1.PCX", "readme"};
    // Results keep the order of the input, whatever order the names were given out in.
    // LONGNA~1.PCX is a name already, so the aliases start at ~2, and "long nail" comes before
    // "long name".
    const auto names = dos::AssignDosNames(hostNames);
    const std::vector<std::string> expected = {"LONGNA~3.PCX", "PIC~1.PCX",    "LONGNA~2.PCX",
                                               "PIC.PCX",      "LONGNA~1.PCX", "README"};
    EXPECT_EQ(names, expected);

    std::vector<std::string> reversed(hostNames.rbegin(), hostNames.rend());
    auto again = dos::AssignDosNames(reversed);
    // Turned back, so that each name stands opposite its host name again.
    std::reverse(again.begin(), again.end());
    EXPECT_EQ(again, expected);
}

}  // namespace
