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
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>

#include "abi/form_layout.h"
#include "host/stylink/resources/string_set.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

namespace form = form_layout;

// A setting: the name written in the input, the field of the part's record its
// value goes to, the largest value that field takes, and the value when it is not
// written.
struct Setting {
    const char* name;
    void (*put)(std::uint8_t* record, std::uint16_t value);
    std::uint16_t largest;
    std::uint16_t byDefault;
};

template <const auto& field>
Setting Named(const char* name, std::uint16_t byDefault) {
    using Value = typename std::remove_cvref_t<decltype(field)>::Value;
    return {name, [](std::uint8_t* record, std::uint16_t value) { field.Set(record, static_cast<Value>(value)); },
            std::numeric_limits<Value>::max(), byDefault};
}

// A kind of part: its record size, where its id goes (a part without one has
// none) and its rectangle, its settings, and the fixed words every record of it
// carries.
struct PartKind {
    const char* name;
    std::size_t bytes;
    void (*putId)(std::uint8_t* record, std::uint16_t id);
    void (*putRect)(std::uint8_t* record, const Rect& rect);
    std::vector<Setting> settings;
    void (*putFixed)(std::uint8_t* record);
};

template <const auto& field>
void PutId(std::uint8_t* record, std::uint16_t id) {
    field.Set(record, id);
}

template <const auto& field>
void PutRect(std::uint8_t* record, const Rect& rect) {
    field.Set(record, rect);
}

template <const auto& fixed>
void PutFixed(std::uint8_t* record) {
    for (const auto& word : fixed) word.Put(record);
}

void NoFixedWords(std::uint8_t*) {}

const std::vector<PartKind>& Kinds() {
    namespace h = form::header;
    namespace fl = form::field;
    namespace cl = form::control;
    namespace tl = form::text;
    namespace ll = form::list;
    namespace pl = form::picture;
    static const std::vector<PartKind> kinds = {
        {"window",
         h::kBytes,
         nullptr,
         PutRect<h::kRect>,
         {Named<h::kStyle>("style", 0), Named<h::kFramed>("framed", 1), Named<h::kTitleFont>("titlefont", 0),
          Named<h::kFieldFont>("fieldfont", 0)},
         NoFixedWords},
        {"field",
         fl::kBytes,
         PutId<fl::kId>,
         PutRect<fl::kRect>,
         {Named<fl::kNumeric>("word0", 0), Named<fl::kFieldStyle>("word22", 0), Named<fl::kMaxLength>("maxlength", 0),
          Named<fl::kEditable>("byte33", 1), Named<fl::kTextStyle>("byte34", 0), Named<fl::kFont>("font", 0)},
         PutFixed<fl::kFixed>},
        {"control",
         cl::kBytes,
         PutId<cl::kId>,
         PutRect<cl::kRect>,
         {Named<cl::kStyle>("style", 0), Named<cl::kModule>("module", 0), Named<cl::kCaptionFont>("font", 0),
          Named<cl::kCorner>("word2", 0), Named<cl::kGroup>("group", 0), Named<cl::kCaptionStyle>("word24", 0),
          Named<cl::kBordered>("word34", 1)},
         PutFixed<cl::kFixed>},
        {"text",
         tl::kBytes,
         nullptr,
         PutRect<tl::kRect>,
         {Named<tl::kId>("id", 0), Named<tl::kFont>("font", 0), Named<tl::kLabel>("byte6", 1),
          Named<tl::kLineStyle>("byte7", 1), Named<tl::kLineWidth>("byte8", 0)},
         NoFixedWords},
        {"box",
         tl::kBytes,
         nullptr,
         PutRect<tl::kRect>,
         {Named<tl::kKind>("kind", 3), Named<tl::kId>("id", 0), Named<tl::kFont>("font", 0),
          Named<tl::kLabel>("byte6", 0), Named<tl::kLineStyle>("byte7", 1), Named<tl::kLineWidth>("byte8", 0)},
         NoFixedWords},
        {"list",
         ll::kBytes,
         PutId<ll::kId>,
         PutRect<ll::kRect>,
         {Named<ll::kFont>("font", 1001)},
         PutFixed<ll::kFixed>},
        {"picture", pl::kBytes, PutId<pl::kId>, PutRect<pl::kRect>, {Named<pl::kBitmap>("bitmap", 0)}, NoFixedWords},
    };
    return kinds;
}

// The string a part names: a window's title, a control's caption, a text's text.
struct Part {
    const PartKind* kind;
    Bytes record;
    std::optional<std::string> string;
};

Result<Part> ReadPart(const Line& line, const Input& input) {
    const std::string& name = line.words[0];
    const auto& kinds = Kinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const PartKind& k) { return name == k.name; });
    if (kind == kinds.end()) return InputError(input.path, line.number, "unknown part \"" + name + "\"");
    Part part{&*kind, Bytes(kind->bytes, 0), std::nullopt};
    kind->putFixed(part.record.data());
    for (const Setting& s : kind->settings) s.put(part.record.data(), s.byDefault);

    std::size_t at = 1;
    const std::size_t positional = (kind->putId ? 5 : 4) + (name == "text" ? 1 : 0);
    if (line.words.size() < 1 + positional)
        return InputError(input.path, line.number,
                          "a " + name + " needs " + (kind->putId ? "an id and " : "") + "x y width height" +
                              (name == "text" ? " and its text" : ""));
    if (kind->putId) {
        auto id = ParseNumber(line.words[at++], 0xFFFF, input.path, line.number);
        if (!id) return id.error();
        kind->putId(part.record.data(), static_cast<std::uint16_t>(*id));
    }
    std::int16_t rect[4];
    for (std::int16_t& side : rect) {
        const std::string& word = line.words[at++];
        const bool negative = word.starts_with('-');
        auto v = ParseNumber(negative ? word.substr(1) : word, 0x7FFF, input.path, line.number);
        if (!v) return v.error();
        side = static_cast<std::int16_t>(negative ? -static_cast<long>(*v) : *v);
    }
    kind->putRect(part.record.data(), {rect[0], rect[1], rect[2], rect[3]});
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
        auto v = ParseNumber(value, s->largest, input.path, line.number);
        if (!v) return v.error();
        s->put(part.record.data(), static_cast<std::uint16_t>(*v));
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
        form::header::kHasTitle.Set(out.data(), 1);
    }
    std::array<std::uint16_t, form::header::kListKinds> counts{};
    std::array<layout::FarPointer, form::header::kListKinds + 1> pointers{};
    // Here, while `out` is the header and the lists before this one.
    const auto here = [&out] {
        return layout::FarPointer{static_cast<std::uint16_t>(out.size()), form::kUnloadedSegment};
    };
    for (std::size_t i = 0; i < form::header::kListKinds; ++i) {
        counts[i] = static_cast<std::uint16_t>(lists[i].size());
        if (lists[i].empty()) continue;
        pointers[i] = here();
        for (Part& part : lists[i]) {
            if (i == form::header::kControlList) form::control::kCaption.Set(part.record.data(), number(part.string));
            if (i == form::header::kTextList) form::text::kString.Set(part.record.data(), number(part.string));
            out.insert(out.end(), part.record.begin(), part.record.end());
        }
    }
    auto set = resfile::WriteStringSet(strings);
    if (!set) return InputError(input.path, 0, set.error().message);
    pointers[form::header::kStringSet] = here();
    form::header::kCounts.Set(out.data(), counts);
    form::header::kPointers.Set(out.data(), pointers);
    out.insert(out.end(), set->begin(), set->end());
    if (out.size() > 0xFFFF) return InputError(input.path, 0, "a form holds at most 64 KiB");
    return out;
}

const Registration formKind{"form", CompileForm};

}  // namespace

}  // namespace resbuild
