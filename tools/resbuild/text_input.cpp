/*
 * Splits text into numbered lines of words and converts single words to numbers. SplitLines cuts
 * off a row at a time and walks it with an index that QuotedWord shares and advances past the
 * closing quote. Rows are cut before quotes are examined, so a quoted word cannot span lines.
 */
#include "tools/resbuild/text_input.h"

#include <cctype>
#include <charconv>

#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

// Returns -1 for a character that is no hex digit. The unsigned char cast matters because tolower
// is undefined for negative values other than EOF.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads the quoted word starting after the opening quote at text[i]; leaves i
// behind the closing quote.
Result<std::string> QuotedWord(std::string_view text, std::size_t& i, const std::filesystem::path& file, int line) {
    std::string word;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        if (c == '\\') {
            // A backslash ending the row leaves i at the end, so it is reported as an unterminated
            // quote.
            if (i >= text.size()) break;
            const char e = text[i++];
            switch (e) {
                case 't': c = '\t'; break;
                case 'n': c = '\n'; break;
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                case 'x': {
                    const int hi = i < text.size() ? HexDigit(text[i]) : -1;
                    const int lo = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                    if (hi < 0 || lo < 0) return InputError(file, line, "\\x needs two hexadecimal digits");
                    // For \x41, hi is 4 and lo is 1, giving 4 * 16 + 1 = 65.
                    c = static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default: return InputError(file, line, std::string("unknown escape \\") + e);
            }
        }
        word += c;
    }
    if (i >= text.size()) return InputError(file, line, "unterminated quote");
    ++i;
    return word;
}

}  // namespace

Result<std::vector<Line>> SplitLines(std::string_view text, const std::filesystem::path& file) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view row = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Counts blank and comment rows too, so messages match the file's own numbering.
        ++number;
        Line line{number, {}};
        std::size_t i = 0;
        while (i < row.size()) {
            const char c = row[i];
            if (c == '#') break;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '"') {
                ++i;
                auto word = QuotedWord(row, i, file, number);
                if (!word) return word.error();
                line.words.push_back(std::move(*word));
            } else {
                const std::size_t start = i;
                // A quote or '#' also ends a bare word: ab"c d" gives the two words ab and c d,
                // and a#b gives just a.
                while (i < row.size() && !std::isspace(static_cast<unsigned char>(row[i])) && row[i] != '"' &&
                       row[i] != '#')
                    ++i;
                line.words.emplace_back(row.substr(start, i - start));
            }
        }
        // A row holding only "" is kept, since its one word exists though it is empty.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

Result<unsigned long> ParseNumber(std::string_view word, unsigned long max, const std::filesystem::path& file,
                                  int line) {
    int base = 10;
    std::string_view digits = word;
    // from_chars does not accept the 0x prefix, so it is removed first. A bare "0x" stays decimal
    // and fails at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Checking end rejects trailing characters, as in 12k. A value too big for unsigned long also
    // fails here, before the comparison with max.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty())
        return InputError(file, line, "\"" + std::string(word) + "\" is not a number");
    if (value > max) return InputError(file, line, std::string(word) + " is larger than " + std::to_string(max));
    return value;
}

}  // namespace resbuild
