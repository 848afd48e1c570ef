/*
 * Turns glyph text into a Face and a Face back into glyph text. Parsing cuts the text into line
 * views and walks them with one cursor, which the header loop and the grid reader both move, so a
 * glyph's rows are consumed before the loop sees the next line. Glyphs gather by character code
 * until the last line, and only then are they checked against the range and laid out in order. The
 * views point into the caller's text, which has to outlive the parse.
 */
#include "tools/fnt/glyph_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "host/stylink/errors.h"

namespace fnt {

namespace {

// The position is the stored value: the parser shifts it into the high four bits and the formatter
// shifts it back, so the order must stay. "swiss" at 2 becomes 0x20.
constexpr std::array<std::string_view, 6> kFamilies{"dontcare", "roman", "swiss", "modern", "script", "decorative"};

struct Reader {
    std::vector<std::string_view> lines;
    const std::filesystem::path& file;
    std::size_t next = 0;

    Error Fail(std::size_t index, std::string_view message) const {
        return Error{stylink::kErrInvalidData,
                     file.string() + ":" + std::to_string(index + 1) + ": " + std::string(message)};
    }
};

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a newline find gives npos, and the minimum turns that into the rest of the text.
        // The same guard below keeps remove_prefix within bounds on a last line that has no
        // newline.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A carriage return left on would count as a column and fail the grid check.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Takes the word only if it is a number to its last character: "12a", a bare "0x", a value too big
// for int and a negative one all give nothing. from_chars knows no 0x prefix, hence its removal
// first.
std::optional<int> Number(std::string_view word) {
    int base = 10;
    if (word.starts_with("0x") || word.starts_with("0X")) {
        word.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (ec != std::errc{} || end != word.data() + word.size() || word.empty() || value < 0) return std::nullopt;
    return value;
}

// The text after the key word, or "".
std::string_view Rest(std::string_view line, std::string_view key) {
    // The key is the line's first word, so the first match is the key even when the value repeats
    // it: "face face" gives "face".
    std::string_view rest = line.substr(line.find(key) + key.size());
    const std::size_t at = rest.find_first_not_of(" \t");
    return at == std::string_view::npos ? std::string_view{} : rest.substr(at);
}

// Expects `next` on the first row and leaves it after the last. The caller has checked that the
// height is at least 1, so the first row sets the width for the rest.
Result<Glyph> ReadGrid(Reader& r, std::size_t charLine, int height) {
    Glyph glyph;
    for (int y = 0; y < height; ++y, ++r.next) {
        if (r.next >= r.lines.size()) return r.Fail(charLine, "the grid has fewer rows than the height");
        const std::string_view row = r.lines[r.next];
        if (y == 0) {
            glyph.width = static_cast<int>(row.size());
            if (glyph.width > kMaxPixels) return r.Fail(r.next, "a glyph over 255 pixels wide");
            glyph.rows.assign(static_cast<std::size_t>(glyph.RowBytes() * height), 0);
        }
        if (static_cast<int>(row.size()) != glyph.width) return r.Fail(r.next, "rows of different widths");
        for (int x = 0; x < glyph.width; ++x) {
            if (row[x] != '#' && row[x] != '.') return r.Fail(r.next, "a grid row holds only '#' and '.'");
            // Bit 7 is the leftmost pixel: x = 10 falls in byte 1 of its row under mask 0x20.
            if (row[x] == '#')
                glyph.rows[static_cast<std::size_t>(y * glyph.RowBytes() + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return glyph;
}

}  // namespace

Result<Face> ParseGlyphText(std::string_view text, const std::filesystem::path& file) {
    Reader r{SplitLines(text), file};
    Face face;
    std::optional<int> fill;
    bool haveChars = false;
    std::map<int, Glyph> glyphs;
    // Keys taking whole numbers, and the fields they set.
    const std::map<std::string_view, std::vector<int*>> numeric{
        {"height", {&face.pixelHeight}},
        {"ascent", {&face.ascent}},
        {"points", {&face.points}},
        {"weight", {&face.weight}},
        {"charset", {&face.charSet}},
        {"average", {&face.avgWidth}},
        {"default", {&face.defaultChar}},
        {"break", {&face.breakChar}},
        {"resolution", {&face.vertRes, &face.horizRes}},
        {"leading", {&face.internalLeading, &face.externalLeading}},
        {"hotspot", {&face.internalLeading, &face.externalLeading}},
        {"chars", {&face.first, &face.last}},
    };

    while (r.next < r.lines.size()) {
        const std::size_t index = r.next++;
        const std::string_view line = r.lines[index];
        const auto words = Words(line);
        // Must come before the comment test, or a surplus row such as "#..#" would pass as a
        // comment and be lost.
        if (!words.empty() && line.find_first_not_of("#.") == std::string_view::npos)
            return r.Fail(index, "a grid row outside a glyph (more rows than the height?)");
        if (words.empty() || words[0].starts_with('#')) continue;
        const std::string_view key = words[0];
        if (key == "face") {
            face.name = Rest(line, key);
        } else if (key == "copyright") {
            face.copyright = Rest(line, key);
        } else if (key == "family") {
            const auto it =
                words.size() == 2 ? std::find(kFamilies.begin(), kFamilies.end(), words[1]) : kFamilies.end();
            if (it == kFamilies.end()) return r.Fail(index, "unknown family");
            face.family = static_cast<int>(it - kFamilies.begin()) << 4;
        } else if (key == "fill") {
            // Only noted here; whether this code has a glyph is checked after the last line, so
            // the glyph may come later.
            fill = words.size() == 2 ? Number(words[1]) : std::nullopt;
            if (!fill) return r.Fail(index, "fill takes one character code");
        } else if (key == "char") {
            const auto code = words.size() >= 2 ? Number(words[1]) : std::nullopt;
            if (!code || *code > 255) return r.Fail(index, "char takes a code 0..255");
            if (face.pixelHeight < 1 || face.pixelHeight > kMaxPixels || !haveChars)
                return r.Fail(index, "height (1..255) and chars come before the first glyph");
            if (glyphs.contains(*code)) return r.Fail(index, "a second glyph for this code");
            auto glyph = ReadGrid(r, index, face.pixelHeight);
            if (!glyph) return glyph.error();
            glyphs[*code] = std::move(*glyph);
        } else if (const auto it = numeric.find(key); it != numeric.end()) {
            // The number of target fields is also the number of values required: "resolution 96
            // 96" has three words for two fields.
            if (words.size() != it->second.size() + 1) return r.Fail(index, "wrong number of values");
            for (std::size_t i = 0; i < it->second.size(); ++i) {
                const auto value = Number(words[i + 1]);
                if (!value || *value > 0xFFFF) return r.Fail(index, "a number 0..65535 expected");
                *it->second[i] = *value;
            }
            haveChars = haveChars || key == "chars";
        } else {
            return r.Fail(index, "unknown key \"" + std::string(key) + "\"");
        }
    }

    if (!haveChars || face.first > face.last || face.last > 255) return r.Fail(0, "chars FIRST LAST (0..255) missing");
    if (fill && !glyphs.contains(*fill)) return r.Fail(0, "the fill character has no glyph");
    for (const auto& [code, glyph] : glyphs)
        if (code < face.first || code > face.last) return r.Fail(0, "glyph " + std::to_string(code) + " outside chars");
    // Fills the range without gaps, so the glyph of a code sits at code - first. A missing code
    // gets its own copy of the fill glyph.
    for (int code = face.first; code <= face.last; ++code) {
        const auto it = glyphs.find(code);
        if (it == glyphs.end() && !fill) return r.Fail(0, "no glyph for character " + std::to_string(code));
        face.glyphs.push_back(it != glyphs.end() ? it->second : glyphs.at(*fill));
    }
    return face;
}

std::string FormatGlyphText(const Face& face) {
    std::ostringstream out;
    out << "face " << face.name << "\n";
    if (!face.copyright.empty()) out << "copyright " << face.copyright << "\n";
    out << "height " << face.pixelHeight << "\nascent " << face.ascent << "\npoints " << face.points << "\nresolution "
        << face.vertRes << " " << face.horizRes << "\nweight " << face.weight << "\ncharset " << face.charSet << "\n";
    // Undoes the parser's shift. A value beyond the list has no name the parser would accept, so
    // no family line is written for it.
    const std::size_t family = static_cast<std::size_t>(face.family >> 4);
    if (family < kFamilies.size()) out << "family " << kFamilies[family] << "\n";
    out << "average " << face.avgWidth << "\nchars " << face.first << " " << face.last << "\ndefault "
        << face.defaultChar << "\nbreak " << face.breakChar << "\nleading " << face.internalLeading << " "
        << face.externalLeading << "\n";
    for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
        const Glyph& g = face.glyphs[i];
        const int code = face.first + static_cast<int>(i);
        out << "\nchar " << code;
        // The note is for the reader only, as the parser ignores words after the code; the space
        // and control codes get none.
        if (code > 32 && code < 127) out << " " << static_cast<char>(code);
        out << "\n";
        for (int y = 0; y < face.pixelHeight; ++y) {
            for (int x = 0; x < g.width; ++x) out << (g.Black(x, y) ? '#' : '.');
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace fnt
