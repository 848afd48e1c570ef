// Kind "hex": raw bytes written as two-digit hexadecimal words, any number a
// line (the fill patterns: one pattern a line, one byte a pixel row).
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

Result<Bytes> CompileHex(const Input& input) {
    auto text = ReadText(input.path);
    if (!text) return text.error();
    auto lines = SplitLines(*text, input.path);
    if (!lines) return lines.error();
    Bytes bytes;
    for (const Line& line : *lines)
        for (const std::string& word : line.words) {
            if (word.size() != 2) return InputError(input.path, line.number, "\"" + word + "\" is not a hex byte");
            auto value = ParseNumber("0x" + word, 0xFF, input.path, line.number);
            if (!value) return value.error();
            bytes.push_back(static_cast<std::uint8_t>(*value));
        }
    return bytes;
}

const Registration hex{"hex", CompileHex};

}  // namespace

}  // namespace resbuild
