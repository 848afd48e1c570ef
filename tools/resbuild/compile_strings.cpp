// Kind "strings": an "SS" string set, one quoted string a line, numbered from 1
// in the order written.
#include "host/stylink/resources/string_set.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

Result<Bytes> CompileStrings(const Input& input) {
    auto text = ReadText(input.path);
    if (!text) return text.error();
    auto lines = SplitLines(*text, input.path);
    if (!lines) return lines.error();
    std::vector<std::string> strings;
    for (const Line& line : *lines) {
        if (line.words.size() != 1) return InputError(input.path, line.number, "expected one quoted string");
        strings.push_back(line.words[0]);
    }
    auto set = resfile::WriteStringSet(strings);
    if (!set) return InputError(input.path, 0, set.error().message);
    return std::move(*set);
}

const Registration strings{"strings", CompileStrings};

}  // namespace

}  // namespace resbuild
