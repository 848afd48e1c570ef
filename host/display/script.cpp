/*
 * Turns script text into numbered lines of steps, and key names into key inputs and back.
 * ParseScript cuts the text into lines, drops comments, takes off an `after N` prefix and gives
 * the remaining words to a new LineParser, which checks the arguments and builds the steps. The
 * first line that fails ends the parse, and its error replaces the lines already read. KeyByName
 * and KeyName share one key table, so a name the recorder writes reads back as the same key.
 */
#include "host/display/script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "abi/keys.h"
#include "host/display/cp1252.h"

namespace display {

namespace {

// A slow drag may hold many moves; the bound keeps a mistyped N from filling memory.
constexpr int kMaxDragMoves = 100000;

Input Character(std::uint16_t code) {
    Input in{InputKind::Key};
    in.key = code;
    return in;
}

// The flag keeps a scan code apart from a character of the same number; KeyName compares both.
Input Scan(std::uint16_t code) {
    Input in = Character(code);
    in.nonCharacter = true;
    return in;
}

// The words are views into `line`, not copies: ParseScript uses their addresses to find where a
// command starts.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Trailing blanks leave j at i, and no empty word is added.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be the number: "12x", "+5", an empty word and a value too large for int all
// give nothing. A minus sign is accepted, so callers check the range.
std::optional<int> Number(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// UTF-8 text as Windows-1252 codes, or nothing when a character has no code.
std::optional<std::vector<std::uint16_t>> Codes(std::string_view text) {
    const auto points = DecodeUtf8(text);
    if (!points) return std::nullopt;
    std::vector<std::uint16_t> codes;
    for (char32_t point : *points) {
        const auto code = Windows1252FromCodePoint(point);
        // One character without a code fails the whole text, so `type` never sends just a part of
        // it.
        if (!code) return std::nullopt;
        codes.push_back(*code);
    }
    return codes;
}

ScriptStep InputStep(Input input) {
    ScriptStep step;
    step.input = input;
    return step;
}

// The caller fills in the field that goes with the kind. A Wait left as it is has waitMs 0, which
// `tap` relies on.
ScriptStep OtherStep(ScriptStep::Kind kind) {
    ScriptStep step;
    step.kind = kind;
    return step;
}

Input PenAt(InputKind kind, int x, int y) {
    Input in{kind};
    in.x = static_cast<std::int16_t>(x);
    in.y = static_cast<std::int16_t>(y);
    return in;
}

// Parses a single line and is then done with, since the steps pile up in steps_. There must be at
// least one word, as Parse reads the first unchecked.
class LineParser {
public:
    explicit LineParser(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // `rest` is the raw text after `type`, blanks included; the other commands work from the split
    // words. An error return drops any steps built so far.
    std::variant<std::vector<ScriptStep>, std::string> Parse(std::string_view rest) {
        const std::string_view command = words_[0];
        if (command == "down" || command == "move" || command == "tap") {
            if (!Arity(3) || !Points(1)) return error_;
            const auto kind = command == "move" ? InputKind::PenMove : InputKind::PenDown;
            Pen(kind, points_[0], points_[1]);
            if (command == "tap") {
                // The program sees the tip down for one look before it lifts: a
                // control that acts while the pen is held (a scroll arrow) acts once.
                steps_.push_back(OtherStep(ScriptStep::Kind::Wait));
                Pen(InputKind::PenUp, points_[0], points_[1]);
            }
        } else if (command == "close") {
            if (!Arity(1)) return error_;
            steps_.push_back(InputStep(Input{InputKind::Quit}));
        } else if (command == "up") {
            if (!Arity(1)) return error_;
            // The backend lifts the tip where the pen is.
            steps_.push_back(InputStep(Input{InputKind::PenUp}));
        } else if (command == "drag") {
            if (words_.size() != 5 && words_.size() != 6) return std::string("drag takes X1 Y1 X2 Y2 [N]");
            if (!Points(2)) return error_;
            const int dx = points_[2] - points_[0], dy = points_[3] - points_[1];
            // One move for every 4 pixels along the longer axis, rounded up: dx 10 and dy 3 give
            // (10 + 3) / 4 = 3 moves. A drag that goes nowhere still gets one.
            int n = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + 3) / 4);
            if (words_.size() == 6) {
                auto given = Number(words_[5]);
                if (!given || *given < 1 || *given > kMaxDragMoves)
                    return "drag: N must be a whole number from 1 to " + std::to_string(kMaxDragMoves);
                n = *given;
            }
            Pen(InputKind::PenDown, points_[0], points_[1]);
            // Multiplying before dividing makes the last move land exactly on the end point: from
            // x 0 to 10 in 3 moves gives 3, 6, 10.
            for (int i = 1; i <= n; ++i) Pen(InputKind::PenMove, points_[0] + dx * i / n, points_[1] + dy * i / n);
            steps_.push_back(InputStep(Input{InputKind::PenUp}));
        } else if (command == "key") {
            if (!Arity(2)) return error_;
            auto key = KeyByName(words_[1]);
            if (!key) return "unknown key \"" + std::string(words_[1]) + "\"";
            steps_.push_back(InputStep(*key));
        } else if (command == "type") {
            auto codes = Codes(rest);
            if (!codes || codes->empty()) return std::string("type needs text of Windows-1252 characters");
            for (std::uint16_t code : *codes) steps_.push_back(InputStep(Character(code)));
        } else if (command == "shift") {
            if (!Arity(2) || (words_[1] != "down" && words_[1] != "up")) return std::string("shift down|up");
            steps_.push_back(OtherStep(ScriptStep::Kind::Shift));
            steps_.back().shiftDown = words_[1] == "down";
        } else if (command == "wait") {
            // A wrong word count and a bad number both end up as nothing and share one message. A
            // wait of 0 is valid.
            auto ms = words_.size() == 2 ? Number(words_[1]) : std::nullopt;
            if (!ms || *ms < 0) return std::string("wait takes a number of milliseconds");
            steps_.push_back(OtherStep(ScriptStep::Kind::Wait));
            steps_.back().waitMs = static_cast<std::uint32_t>(*ms);
        } else if (command == "shot") {
            if (!Arity(2)) return error_;
            steps_.push_back(OtherStep(ScriptStep::Kind::Shot));
            steps_.back().shotPath = std::string(words_[1]);
        } else if (command == "memory") {
            if (!Arity(2)) return error_;
            steps_.push_back(OtherStep(ScriptStep::Kind::Memory));
            // For `all`, memoryFree stays empty, which keeps it distinct from a limit of 0 bytes.
            if (words_[1] != "all") {
                const auto bytes = Number(words_[1]);
                if (!bytes || *bytes < 0) return std::string("memory takes a number of bytes or all");
                steps_.back().memoryFree = static_cast<std::uint32_t>(*bytes);
            }
        } else {
            return "unknown command \"" + std::string(command) + "\"";
        }
        return steps_;
    }

private:
    // `n` counts the command word too, so Arity(3) means two arguments; hence the n - 1 in the
    // message.
    bool Arity(std::size_t n) {
        if (words_.size() == n) return true;
        error_ = std::string(words_[0]) + " takes " + std::to_string(n - 1) + " argument(s)";
        return false;
    }

    // Reads `count` x y pairs starting at the second word. The caller must have checked the word
    // count, and `count` may not pass 2, the room in points_.
    bool Points(int count) {
        for (int i = 0; i < 2 * count; ++i) {
            auto v = Number(words_[1 + i]);
            const int limit = i % 2 == 0 ? kScreenWidth : kScreenHeight;
            if (!v || *v < 0 || *v >= limit) {
                error_ = "coordinate \"" + std::string(words_[1 + i]) + "\" is not on the 640 x 400 screen";
                return false;
            }
            points_[i] = *v;
        }
        return true;
    }

    void Pen(InputKind kind, int x, int y) { steps_.push_back(InputStep(PenAt(kind, x, y))); }

    std::vector<std::string_view> words_;
    std::vector<ScriptStep> steps_;
    std::string error_;
    int points_[4] = {};
};

// The keys with names of their own. "#" would start a comment, so it has one too.
struct NamedKey {
    std::string_view name;
    Input input;
};
// Space needs a name because lines are split at blanks, so a blank can never be an argument.
const NamedKey kNamedKeys[] = {
    {"Enter", Character(kKeyEnter)}, {"Esc", Character(kKeyEsc)},   {"Backspace", Character(kKeyBackspace)},
    {"Tab", Character(kKeyTab)},     {"Space", Character(' ')},     {"Hash", Character('#')},
    {"Up", Scan(kScanUp)},           {"Down", Scan(kScanDown)},     {"Left", Scan(kScanLeft)},
    {"Right", Scan(kScanRight)},     {"Home", Scan(kScanHome)},     {"End", Scan(kScanEnd)},
    {"PgUp", Scan(kScanPageUp)},     {"PgDn", Scan(kScanPageDown)}, {"Ins", Scan(kScanInsert)},
    {"Del", Scan(kScanDelete)},
};

}  // namespace

// Names are matched with their case: "Esc" is a key, "esc" is not.
std::optional<Input> KeyByName(std::string_view name) {
    for (const auto& k : kNamedKeys)
        if (k.name == name) return k.input;
    // A lone "F" is the letter, hence the length test. "F11" falls through to the last test and
    // fails there, being two characters.
    if (name.size() >= 2 && name[0] == 'F') {
        auto n = Number(name.substr(1));
        if (n && *n >= 1 && *n <= 10) return Scan(ScanF(*n));
    }
    if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'A' && name[4] <= 'Z')
        return Scan(kLetterScanCodes[name[4] - 'A']);
    // A single printable character names itself; space and the controls have names.
    if (auto codes = Codes(name); codes && codes->size() == 1 && (*codes)[0] > 32 && (*codes)[0] != 127)
        return Character((*codes)[0]);
    return std::nullopt;
}

std::optional<std::string> KeyName(const Input& key) {
    // The table goes first, so Enter, Space and the like get their names before the character test
    // below turns them away.
    for (const auto& k : kNamedKeys)
        if (k.input.key == key.key && k.input.nonCharacter == key.nonCharacter) return std::string(k.name);
    if (key.nonCharacter) {
        if (key.key >= kScanF1 && key.key < ScanF(11)) return "F" + std::to_string(key.key - kScanF1 + 1);
        for (int letter = 0; letter < 26; ++letter)
            if (key.key == kLetterScanCodes[letter]) return std::string("Alt-") + static_cast<char>('A' + letter);
        return std::nullopt;
    }
    // Mirrors the limits in KeyByName, so no name is given that could not be read back. Codes
    // above 0xFF would lose bits in the cast below.
    if (key.key <= 32 || key.key == 127 || key.key > 0xFF) return std::nullopt;
    std::string text = Utf8FromWindows1252(static_cast<std::uint8_t>(key.key));
    if (text.empty()) return std::nullopt;
    return text;
}

std::variant<std::vector<ScriptLine>, ScriptError> ParseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    std::size_t start = 0;
    // Text without a final newline sets start to size + 1, which ends the loop. Text with one
    // gives a last empty line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // This applies inside `type` as well: `type a#b` sends only the a, and a # has to be sent
        // with `key Hash`.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Files with CR LF line ends would otherwise carry the CR into the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = Words(line);
        // Blank and comment lines give no ScriptLine but have been counted, so error numbers match
        // the file.
        if (words.empty()) continue;
        std::optional<std::uint64_t> afterBytes;
        if (words[0] == "after") {
            const auto n = words.size() >= 3 ? Number(words[1]) : std::nullopt;
            if (!n || *n < 0 || words[2] == "after") return ScriptError{number, "after takes N and a line"};
            afterBytes = static_cast<std::uint64_t>(*n);
            // Cuts the line itself, not just the words, so that `type` keeps its blanks: in "after
            // 5 key a" the command starts at offset 8, leaving "key a". It must run before the
            // erase, which removes the first two words.
            line = line.substr(static_cast<std::size_t>(words[2].data() - line.data()));
            words.erase(words.begin(), words.begin() + 2);
        }
        std::string_view rest;
        if (words[0] == "type") {
            // The first match is the command itself, since only blanks can stand before it. One
            // separator after it is dropped and further blanks are text: `type`, two blanks and an
            // a sends a space, then the a.
            const std::size_t at = line.find("type") + 4;
            rest = at < line.size() ? line.substr(at + 1) : std::string_view{};
        }
        auto parsed = LineParser(words).Parse(rest);
        if (auto* message = std::get_if<std::string>(&parsed)) return ScriptError{number, *message};
        lines.push_back({number, std::move(std::get<std::vector<ScriptStep>>(parsed)), afterBytes});
    }
    return lines;
}

}  // namespace display
