// Kind "menu": the menu bar or one drop-down menu, in the layout the program's
// menu builder reads.
//
// A bar lists its titles, left to right:        title "File"
// A drop-down lists its items, top to bottom:   item 6 Alt-S "Save" "Alt-S"
//                                               separator
// An item is its command code, its shortcut (none, Alt-A..Alt-Z, F1..F10, or a
// key value) and its label, with an optional hint shown in a second column.
// The resource's layout is abi/menu_resource.h.

#include <algorithm>
#include <iterator>

#include "abi/keys.h"
#include "abi/menu_resource.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

// Tries each spelling in turn and leaves whatever fits none to the plain number parse, whose
// failure is reported as an unknown shortcut.
Result<std::uint16_t> Shortcut(const std::string& word, const Input& input, int line) {
    if (word == "none") return std::uint16_t{0};
    if (word.size() == 5 && word.starts_with("Alt-") && word[4] >= 'A' && word[4] <= 'Z') return AltKeyValue(word[4]);
    if (word.size() >= 2 && word[0] == 'F' && word[1] != '0') {
        // A failure here is not returned: F11 exceeds the limit of 10 and drops through to the
        // number parse.
        auto n = ParseNumber(word.substr(1), 10, input.path, line);
        if (n && *n >= 1) return ScanKeyValue(ScanF(static_cast<int>(*n)));
    }
    auto value = ParseNumber(word, 0xFFFF, input.path, line);
    if (!value) return InputError(input.path, line, "unknown shortcut \"" + word + "\"");
    return static_cast<std::uint16_t>(*value);
}

// The NUL ends the text, so a text with a NUL inside would end early; the callers refuse one
// beforehand.
void AppendText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// One entry of a drop-down: a fixed-size head, zero wherever neither setter writes, with its text
// right behind it. Entries therefore differ in length.
void AppendItem(Bytes& out, std::uint16_t command, std::uint16_t shortcut, const std::string& text) {
    std::uint8_t head[menu_item::kBytes] = {};
    menu_item::kCommand.Set(head, command);
    menu_item::kShortcut.Set(head, shortcut);
    out.insert(out.end(), std::begin(head), std::end(head));
    AppendText(out, text);
}

// Needs a line of 4 or 5 words, which CompileMenu checks before calling.
Result<std::string> ItemText(const Line& line, const Input& input) {
    const std::string& label = line.words[3];
    // The explicit length 2 keeps the NUL in the searched set; a bare literal would stop after the
    // TAB. A label "-" would read the same as a separator's text.
    if (label.find_first_of(std::string("\t\0", 2)) != std::string::npos || label == "-")
        return InputError(input.path, line.number, "a label holds no TAB or NUL and is not \"-\"");
    if (line.words.size() == 4) return label;
    const std::string& hint = line.words[4];
    if (hint.find_first_of(std::string("\t\0", 2)) != std::string::npos)
        return InputError(input.path, line.number, "a hint holds no TAB or NUL");
    // The TAB divides label from hint, which is why neither may hold one: "Save" and "Alt-S"
    // become 10 characters, 11 bytes with the final NUL.
    return label + '\t' + hint;
}

// Entries collect in a body of their own, since the count in the header is known only after the
// last line. Input without entries gives a header with count 0.
Result<Bytes> CompileMenu(const Input& input) {
    auto text = ReadText(input.path);
    if (!text) return text.error();
    auto lines = SplitLines(*text, input.path);
    if (!lines) return lines.error();

    Bytes body;
    std::uint16_t count = 0;
    bool bar = false;
    bool dropDown = false;
    for (const Line& line : *lines) {
        const std::string& what = line.words[0];
        if (what == "title" && line.words.size() == 2) {
            bar = true;
            if (line.words[1].find('\0') != std::string::npos)
                return InputError(input.path, line.number, "a title holds no NUL");
            // A title is its text alone, without the head that items and separators carry.
            AppendText(body, line.words[1]);
        } else if (what == "item" && (line.words.size() == 4 || line.words.size() == 5)) {
            dropDown = true;
            auto command = ParseNumber(line.words[1], 0xFFFF, input.path, line.number);
            if (!command) return command.error();
            auto shortcut = Shortcut(line.words[2], input, line.number);
            if (!shortcut) return shortcut.error();
            auto itemText = ItemText(line, input);
            if (!itemText) return itemText.error();
            AppendItem(body, static_cast<std::uint16_t>(*command), *shortcut, *itemText);
        } else if (what == "separator" && line.words.size() == 1) {
            dropDown = true;
            AppendItem(body, 0, 0, "-");
        } else {
            return InputError(input.path, line.number,
                              "expected: title \"TEXT\" | item COMMAND SHORTCUT \"LABEL\" [\"HINT\"] | separator");
        }
        // Tested after each entry, so the error names the first line of the second kind, such as
        // an item after a title.
        if (bar && dropDown) return InputError(input.path, line.number, "a menu is a bar or a drop-down, not both");
        // The count has 16 bits: 65535 entries fit, and the next one wraps it to 0 and is refused.
        if (++count == 0) return InputError(input.path, line.number, "too many entries");
    }
    Bytes out(menu_resource::kBytes + body.size());
    menu_resource::kCount.Set(out.data(), count);
    std::copy(body.begin(), body.end(), out.begin() + menu_resource::kBytes);
    return out;
}

const Registration menu{"menu", CompileMenu};

}  // namespace

}  // namespace resbuild
