// Kind "form": a window or dialog in the layout the platform's OpenForm reads
// (abi/form_layout.h). One part a line: the part, its id where it
// has one, its rectangle (x y width height, the window's on the screen, the parts'
// relative to the window), then settings as name and value:
//
//   window   206 121 224 144  style 0x0029 title "Canvas Size" titlefont 1001
//   field    0x8036  81 33 72 12  maxlength 32
//   control  0x8033  160 109 32 20  style 0x0281 caption "Ok"
//   text     25 34 42 12  "Width:"
//   box      168 167 130 60  kind 3
//   list     0x0BBD  24 37 112 240
//   picture  0x8030  5 210 48 51  bitmap 0x8003
//
// The strings (the title first, then the captions, then the texts) are numbered
// in that order into the form's string set.
#include <algorithm>
#include <optional>
#include <span>

#include "abi/bytes.h"
#include "abi/form_layout.h"
#include "host/stylink/resources/string_set.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

namespace form = stylink::form;

// A setting: the name written in the input, where its value goes in the part's
// record, its width (1 or 2 bytes) and the value when it is not written.
struct Setting {
    const char* name;
    std::size_t offset;
    int width;
    std::uint16_t byDefault;
};

// A kind of part: its record size, whether it has an id before its rectangle,
// where id and rectangle go, and its settings. Fixed words every record carries
// are settings no input writes.
struct PartKind {
    const char* name;
    std::size_t bytes;
    std::optional<std::size_t> id;
    std::size_t rect;
    std::vector<Setting> settings;
};

// The settings, and the fixed words as settings no input names.
std::vector<Setting> WithFixed(std::vector<Setting> settings, std::span<const form::FixedWord> fixed) {
    for (const form::FixedWord& w : fixed) settings.push_back({"", w.offset, 2, w.value});
    return settings;
}

const std::vector<PartKind>& Kinds() {
    static const std::vector<PartKind> kinds = {
        {"window",
         form::header::kBytes,
         std::nullopt,
         form::header::kRect,
         {{"style", form::header::kStyle, 2, 0},
          {"framed", form::header::kFramed, 1, 1},
          {"titlefont", form::header::kTitleFont, 2, 0},
          {"fieldfont", form::header::kFieldFont, 2, 0}}},
        {"field", form::field::kBytes, form::field::kId, form::field::kRect,
         WithFixed({{"word0", form::field::kNumeric, 2, 0},
                    {"word22", form::field::kFieldStyle, 2, 0},
                    {"maxlength", form::field::kMaxLength, 2, 0},
                    {"byte33", form::field::kEditable, 1, 1},
                    {"byte34", form::field::kTextStyle, 1, 0},
                    {"font", form::field::kFont, 2, 0}},
                   form::field::kFixed)},
        {"control", form::control::kBytes, form::control::kId, form::control::kRect,
         WithFixed({{"style", form::control::kStyle, 2, 0},
                    {"module", form::control::kModule, 2, 0},
                    {"font", form::control::kCaptionFont, 2, 0},
                    {"word2", form::control::kCorner, 2, 0},
                    {"group", form::control::kGroup, 2, 0},
                    {"word24", form::control::kCaptionStyle, 2, 0},
                    {"word34", form::control::kBordered, 2, 1}},
                   form::control::kFixed)},
        {"text",
         form::text::kBytes,
         std::nullopt,
         form::text::kRect,
         {{"id", form::text::kId, 2, 0},
          {"font", form::text::kFont, 2, 0},
          {"byte6", form::text::kLabel, 1, 1},
          {"byte7", form::text::kLineStyle, 1, 1},
          {"byte8", form::text::kLineWidth, 1, 0}}},
        {"box",
         form::text::kBytes,
         std::nullopt,
         form::text::kRect,
         {{"kind", form::text::kKind, 2, 3},
          {"id", form::text::kId, 2, 0},
          {"font", form::text::kFont, 2, 0},
          {"byte6", form::text::kLabel, 1, 0},
          {"byte7", form::text::kLineStyle, 1, 1},
          {"byte8", form::text::kLineWidth, 1, 0}}},
        {"list", form::list::kBytes, form::list::kId, form::list::kRect,
         WithFixed({{"font", form::list::kFont, 2, 1001}}, form::list::kFixed)},
        {"picture",
         form::picture::kBytes,
         form::picture::kId,
         form::picture::kRect,
         {{"bitmap", form::picture::kBitmap, 2, 0}}},
    };
    return kinds;
}

// The string a part names: a window's title, a control's caption, a text's text.
struct Part {
    const PartKind* kind;
    Bytes record;
    std::optional<std::string> string;
};

void Put(Bytes& record, std::size_t offset, int width, std::uint16_t value) {
    if (width == 1)
        record[offset] = static_cast<std::uint8_t>(value);
    else
        dos::Poke16(record.data(), offset, value);
}

Result<Part> ReadPart(const Line& line, const Input& input) {
    const std::string& name = line.words[0];
    const auto& kinds = Kinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const PartKind& k) { return name == k.name; });
    if (kind == kinds.end()) return InputError(input.path, line.number, "unknown part \"" + name + "\"");
    Part part{&*kind, Bytes(kind->bytes, 0), std::nullopt};
    for (const Setting& s : kind->settings) Put(part.record, s.offset, s.width, s.byDefault);

    std::size_t at = 1;
    const std::size_t positional = (kind->id ? 5 : 4) + (name == "text" ? 1 : 0);
    if (line.words.size() < 1 + positional)
        return InputError(input.path, line.number,
                          "a " + name + " needs " + (kind->id ? "an id and " : "") + "x y width height" +
                              (name == "text" ? " and its text" : ""));
    if (kind->id) {
        auto id = ParseNumber(line.words[at++], 0xFFFF, input.path, line.number);
        if (!id) return id.error();
        Put(part.record, *kind->id, 2, static_cast<std::uint16_t>(*id));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string& word = line.words[at++];
        const bool negative = word.starts_with('-');
        auto v = ParseNumber(negative ? word.substr(1) : word, 0x7FFF, input.path, line.number);
        if (!v) return v.error();
        Put(part.record, kind->rect + 2 * i, 2, static_cast<std::uint16_t>(negative ? -static_cast<long>(*v) : *v));
    }
    if (name == "text") part.string = line.words[at++];

    for (; at < line.words.size(); at += 2) {
        const std::string& key = line.words[at];
        if (at + 1 == line.words.size()) return InputError(input.path, line.number, "\"" + key + "\" has no value");
        const std::string& value = line.words[at + 1];
        if ((key == "title" && name == "window") || (key == "caption" && name == "control")) {
            part.string = value;
            continue;
        }
        const auto s = std::find_if(kind->settings.begin(), kind->settings.end(),
                                    [&](const Setting& s) { return *s.name != '\0' && key == s.name; });
        if (s == kind->settings.end())
            return InputError(input.path, line.number, "a " + name + " has no setting \"" + key + "\"");
        auto v = ParseNumber(value, s->width == 1 ? 0xFF : 0xFFFF, input.path, line.number);
        if (!v) return v.error();
        Put(part.record, s->offset, s->width, static_cast<std::uint16_t>(*v));
    }
    return part;
}

Result<Bytes> CompileForm(const Input& input) {
    auto text = ReadText(input.path);
    if (!text) return text.error();
    auto lines = SplitLines(*text, input.path);
    if (!lines) return lines.error();

    std::optional<Part> window;
    // The lists in the order they follow the header; a box is a text of its own kind.
    const char* const order[] = {"field", "control", "text", "list", "picture"};
    std::vector<Part> lists[5];
    for (const Line& line : *lines) {
        auto part = ReadPart(line, input);
        if (!part) return part.error();
        const std::string name = part->kind->name;
        if (name == "window") {
            if (window) return InputError(input.path, line.number, "a form has one window line");
            window = std::move(*part);
            continue;
        }
        const std::string list = name == "box" ? "text" : name;
        const auto index = std::find(std::begin(order), std::end(order), list) - std::begin(order);
        lists[index].push_back(std::move(*part));
    }
    if (!window) return InputError(input.path, 0, "no window line");

    Bytes out = window->record;
    std::vector<std::string> strings;
    auto number = [&strings](const std::optional<std::string>& s) -> std::uint16_t {
        if (!s) return 0;
        strings.push_back(*s);
        return static_cast<std::uint16_t>(strings.size());
    };
    if (window->string) {
        number(window->string);
        dos::Poke16(out.data(), form::header::kHasTitle, 1);
    }
    for (int i = 0; i < 5; ++i) {
        const std::size_t count = form::header::kFieldCount + 2 * i;
        const std::size_t pointer = form::header::kFields + 4 * i;
        dos::Poke16(out.data(), count, static_cast<std::uint16_t>(lists[i].size()));
        if (lists[i].empty()) continue;
        dos::Poke16(out.data(), pointer, static_cast<std::uint16_t>(out.size()));
        dos::Poke16(out.data(), pointer + 2, form::kUnloadedSegment);
        for (Part& part : lists[i]) {
            if (i == 1) dos::Poke16(part.record.data(), form::control::kCaption, number(part.string));
            if (i == 2) dos::Poke16(part.record.data(), form::text::kString, number(part.string));
            out.insert(out.end(), part.record.begin(), part.record.end());
        }
    }
    auto set = resfile::WriteStringSet(strings);
    if (!set) return InputError(input.path, 0, set.error().message);
    dos::Poke16(out.data(), form::header::kStrings, static_cast<std::uint16_t>(out.size()));
    dos::Poke16(out.data(), form::header::kStrings + 2, form::kUnloadedSegment);
    out.insert(out.end(), set->begin(), set->end());
    if (out.size() > 0xFFFF) return InputError(input.path, 0, "a form holds at most 64 KiB");
    return out;
}

const Registration formKind{"form", CompileForm};

}  // namespace

}  // namespace resbuild
