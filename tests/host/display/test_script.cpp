// The headless input script: what each kind of line becomes, and the lines refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "host/display/script.h"

namespace {

using display::InputKind;
using display::ScriptStep;

// A step as a short word: D/M x,y for pen down and move, U for up, Kn a character
// key, S<hex> a scan code, Wn a wait, Hn the Shift state, P:path a shot, Fn the
// far memory left free (Fall: all of it).
std::string Describe(const ScriptStep& s) {
    // Only the pen positions and key codes are formatted here, and they fit easily. Shot paths can
    // be of any length, so they are returned as strings without passing through this buffer.
    char text[64];
    switch (s.kind) {
        case ScriptStep::Kind::Wait: return "W" + std::to_string(s.waitMs);
        case ScriptStep::Kind::Shift: return s.shiftDown ? "H1" : "H0";
        case ScriptStep::Kind::Shot: return "P:" + s.shotPath;
        // What is tested is whether a number is present, not its value, so "memory 0" gives F0 and
        // only an absent number gives Fall.
        case ScriptStep::Kind::Memory: return s.memoryFree ? "F" + std::to_string(*s.memoryFree) : "Fall";
        case ScriptStep::Kind::Input: break;
    }
    const display::Input& in = s.input;
    switch (in.kind) {
        case InputKind::PenDown: std::snprintf(text, sizeof text, "D%d,%d", in.x, in.y); break;
        case InputKind::PenMove: std::snprintf(text, sizeof text, "M%d,%d", in.x, in.y); break;
        case InputKind::PenUp: return "U";
        case InputKind::Quit: return "Q";
        case InputKind::Key:
            // The same number can be either kind of key: 0x48 is 72, so Up reads S48 and the
            // letter H reads K72. The prefix and the base keep the two apart in the expected
            // strings.
            std::snprintf(text, sizeof text, in.nonCharacter ? "S%02X" : "K%u", static_cast<unsigned>(in.key));
            break;
    }
    return text;
}

// All steps of a script, with the line numbers they came from: "1:D1,2 U 3:W5";
// a line that waits for bytes sent says so: "2:after10:K27".
std::string Steps(std::string_view script) {
    // A refusal is turned into text as well, so a line that unexpectedly fails to parse shows its
    // message in the comparison instead of throwing from std::get.
    auto parsed = display::ParseScript(script);
    if (auto* error = std::get_if<display::ScriptError>(&parsed))
        return "error line " + std::to_string(error->line) + ": " + error->message;
    std::string all;
    for (const auto& line : std::get<std::vector<display::ScriptLine>>(parsed)) {
        all += (all.empty() ? "" : " ") + std::to_string(line.number) + ":";
        // Presence decides here too: "after 0" still gets its "after0:" mark, unlike a line with
        // no count at all.
        if (line.afterBytes) all += "after" + std::to_string(*line.afterBytes) + ":";
        for (std::size_t i = 0; i < line.steps.size(); ++i) all += (i ? " " : "") + Describe(line.steps[i]);
    }
    return all;
}

// Each case is a script of one line with no newline at its end, hence the number 1 throughout. The
// move count of a drag rounds up and the points between round down: 9 across and 2 down needs 9 /
// 4, so 3 moves, with y at 2/3 and 4/3 giving 0 and 1 before the last move lands on the end point.
// Since # begins a comment, that character is pressed by the name Hash.
TEST(Script, EachKindOfLine) {
    const struct {
        const char* line;
        const char* steps;
    } cases[] = {
        {"down 10 20", "1:D10,20"},
        {"move 639 399", "1:M639,399"},
        {"up", "1:U"},
        // The tip is seen down for one look before it lifts.
        {"tap 5 6", "1:D5,6 W0 U"},
        // One move per 4 pixels of the longer side, at least one; N overrides.
        {"drag 0 0 8 0", "1:D0,0 M4,0 M8,0 U"},
        {"drag 0 0 9 2", "1:D0,0 M3,0 M6,1 M9,2 U"},
        {"drag 3 3 4 4", "1:D3,3 M4,4 U"},
        {"drag 10 10 0 0 2", "1:D10,10 M5,5 M0,0 U"},
        {"key a", "1:K97"},
        {"key Enter", "1:K13"},
        {"key Esc", "1:K27"},
        {"key Backspace", "1:K8"},
        {"key Tab", "1:K9"},
        {"key Space", "1:K32"},
        {"key Up", "1:S48"},
        {"key Down", "1:S50"},
        {"key Left", "1:S4B"},
        {"key Right", "1:S4D"},
        {"key Home", "1:S47"},
        {"key End", "1:S4F"},
        {"key PgUp", "1:S49"},
        {"key PgDn", "1:S51"},
        {"key Del", "1:S53"},
        {"key Ins", "1:S52"},
        {"key Hash", "1:K35"},
        {"key F1", "1:S3B"},
        {"key F10", "1:S44"},
        {"key Alt-A", "1:S1E"},
        {"key Alt-S", "1:S1F"},
        {"key Alt-X", "1:S2D"},
        {"key Alt-Z", "1:S2C"},
        // Characters reach the program as Windows-1252 codes.
        {"key \xC3\xA9", "1:K233"},
        {"key \xE2\x82\xAC", "1:K128"},
        {"type Hi you", "1:K72 K105 K32 K121 K111 K117"},
        {"type \xE2\x80\x9C"
         "a\xE2\x80\x9D",
         "1:K147 K97 K148"},
        {"shift down", "1:H1"},
        {"shift up", "1:H0"},
        {"wait 250", "1:W250"},
        {"shot out.pbm", "1:P:out.pbm"},
        {"memory 0", "1:F0"},
        {"memory 4096", "1:F4096"},
        {"memory all", "1:Fall"},
        {"close", "1:Q"},
        {"  tap 1 2   # a comment", "1:D1,2 W0 U"},
        {"up\r", "1:U"},
        {"after 10 key Esc", "1:after10:K27"},
        {"after 0 tap 5 6", "1:after0:D5,6 W0 U"},
        {"after 3  type a b", "1:after3:K97 K32 K98"},
    };
    for (const auto& c : cases) EXPECT_EQ(Steps(c.line), c.steps) << c.line;
}

// There are far more moves than pixels to cross, so many repeat a position; none may be merged or
// capped, or the drag would take fewer steps than its N. Step 0 is the press and step 5001 the
// release, which makes step 5000 the last move.
TEST(Script, ASlowDragHoldsAllItsMoves) {
    auto parsed = display::ParseScript("drag 0 0 639 0 5000\n");
    const auto* lines = std::get_if<std::vector<display::ScriptLine>>(&parsed);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->front().steps.size(), 5002u) << "down, 5000 moves, up";
    EXPECT_EQ(Describe(lines->front().steps[5000]), "M639,0");
}

// Lines without a command yield no entry but are still counted, so the two commands keep numbers 3
// and 5. An empty script is valid and simply has no lines.
TEST(Script, BlankAndCommentLinesKeepTheLineNumbers) {
    EXPECT_EQ(Steps("# start\n\nup\n   \n\twait 5\n"), "3:U 5:W5");
    EXPECT_EQ(Steps(""), "");
}

TEST(Script, ABadLineIsRefusedWithItsNumber) {
    const struct {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"up\njump 1 2\n", 2, "unknown command"},
        {"down 640 0", 1, "not on the 640 x 400 screen"},
        {"down 0 400", 1, "not on the 640 x 400 screen"},
        {"move -1 0", 1, "not on the 640 x 400 screen"},
        {"tap 1.5 2", 1, "not on the 640 x 400 screen"},
        {"wait 1\ndrag 0 0 700 0", 2, "not on the 640 x 400 screen"},
        {"tap 1", 1, "takes 2 argument"},
        {"up now", 1, "takes 0 argument"},
        {"drag 0 0 5", 1, "drag takes"},
        {"drag 0 0 5 5 0", 1, "N must be"},
        {"drag 0 0 5 5 100000000", 1, "N must be"},
        {"key Foo", 1, "unknown key"},
        {"key F11", 1, "unknown key"},
        {"key Alt-1", 1, "unknown key"},
        {"key", 1, "takes 1 argument"},
        {"type", 1, "type needs"},
        {"type \xE6\x97\xA5", 1, "type needs"},
        {"type \xFF", 1, "type needs"},
        {"shift sideways", 1, "shift down|up"},
        {"wait -5", 1, "milliseconds"},
        {"wait soon", 1, "milliseconds"},
        {"shot", 1, "takes 1 argument"},
        {"shot a b", 1, "takes 1 argument"},
        {"memory", 1, "takes 1 argument"},
        {"memory -1", 1, "a number of bytes or all"},
        {"memory lots", 1, "a number of bytes or all"},
        {"after key Esc", 1, "after takes N"},
        {"after 5", 1, "after takes N"},
        {"after -1 up", 1, "after takes N"},
        {"after 5 after 6 up", 1, "after takes N"},
        {"after 5 jump", 1, "unknown command"},
    };
    for (const auto& c : cases) {
        auto parsed = display::ParseScript(c.script);
        const auto* error = std::get_if<display::ScriptError>(&parsed);
        ASSERT_NE(error, nullptr) << c.script;
        EXPECT_EQ(error->line, c.line) << c.script;
        // Only a part of the message is matched, so the wording around it may change without
        // touching the table.
        EXPECT_NE(error->message.find(c.says), std::string::npos) << c.script << ": " << error->message;
    }
}

// KeyByName takes a bare "#", which a script line could not carry because it would start a comment
// there. Names are matched by case, so "alt-s" is unknown, and a name of several characters must
// be one of the listed keys.
TEST(Script, KeyNamesOutsideTheScript) {
    const struct {
        const char* name;
        bool known;
        std::uint16_t key;
        bool nonCharacter;
    } cases[] = {
        {"Enter", true, 13, false}, {"PgDn", true, 0x51, true}, {"Alt-Q", true, 0x10, true}, {"#", true, '#', false},
        {"ab", false, 0, false},    {"", false, 0, false},      {"alt-s", false, 0, false},  {"F0", false, 0, false},
    };
    for (const auto& c : cases) {
        const auto key = display::KeyByName(c.name);
        ASSERT_EQ(key.has_value(), c.known) << c.name;
        if (!key) continue;
        EXPECT_EQ(key->kind, InputKind::Key);
        EXPECT_EQ(key->key, c.key) << c.name;
        EXPECT_EQ(key->nonCharacter, c.nonCharacter) << c.name;
    }
}

// A recorded session names every key the window can give, so that it replays.
TEST(Script, EveryKeyHasTheNameThatGivesItBack) {
    std::vector<display::Input> keys;
    // The counter is wider than a byte on purpose: an 8-bit one would wrap from 0xFF to 0 and the
    // loop would never end.
    for (std::uint16_t code = 8; code <= 0xFF; ++code) {
        display::Input in{InputKind::Key};
        in.key = code;
        keys.push_back(in);
    }
    // Several of these scan codes equal character codes from the loop above, so the round trip has
    // to bring back the nonCharacter flag as well as the number.
    for (std::uint16_t scan : {0x3B, 0x44, 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x1E, 0x2C}) {
        display::Input in{InputKind::Key};
        in.key = scan;
        in.nonCharacter = true;
        keys.push_back(in);
    }
    int named = 0;
    for (const auto& key : keys) {
        const auto name = display::KeyName(key);
        // Controls other than the four with names, Del (127) and the five codes
        // Windows-1252 leaves unused are no key of the window.
        const bool none =
            !key.nonCharacter &&
            ((key.key < 32 && key.key != 8 && key.key != 9 && key.key != 13 && key.key != 27) || key.key == 127 ||
             key.key == 0x81 || key.key == 0x8D || key.key == 0x8F || key.key == 0x90 || key.key == 0x9D);
        ASSERT_EQ(name.has_value(), !none) << key.key;
        if (!name) continue;
        ++named;
        // The name goes back through a whole script line, not KeyByName, because that is how a
        // recording is read. A name the parser would take for a separator or a comment, such as a
        // bare space or #, would fail here.
        const auto back = display::ParseScript("key " + *name + "\n");
        const auto* lines = std::get_if<std::vector<display::ScriptLine>>(&back);
        ASSERT_NE(lines, nullptr) << *name;
        ASSERT_EQ(lines->size(), 1u) << *name;
        const auto& step = lines->front().steps.at(0);
        EXPECT_EQ(step.input.key, key.key) << *name;
        EXPECT_EQ(step.input.nonCharacter, key.nonCharacter) << *name;
    }
    // A second tally of the rule above: 4 named controls, 95 characters from 32 to 126, the 128
    // upper codes less 5 unused, and 14 scan codes, 236 in all. Adding a scan code to the list
    // means raising the 14.
    EXPECT_EQ(named, 4 + 95 + 128 - 5 + 14);
}

}  // namespace
