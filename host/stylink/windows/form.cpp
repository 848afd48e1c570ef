#include "host/stylink/windows/form.h"

#include <string>

#include "abi/bytes.h"
#include "abi/form_layout.h"
#include "abi/string_set.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/resources/string_set.h"

namespace stylink {

namespace {

namespace h = form::header;

Error Bad(std::string why) { return Error{kErrBadForm, "form: " + std::move(why)}; }

// The entries of one list: `count` records of `size` bytes behind the far pointer
// at `pointer` of the header, all inside the resource.
Result<std::span<const std::uint8_t>> ListAt(std::span<const std::uint8_t> resource, std::size_t countAt,
                                             std::size_t pointer, std::size_t size, const char* what) {
    const std::uint16_t count = dos::Peek16(resource.data(), countAt);
    if (count == 0) return std::span<const std::uint8_t>{};
    const std::uint16_t offset = dos::Peek16(resource.data(), pointer);
    if (dos::Peek16(resource.data(), pointer + 2) != form::kUnloadedSegment)
        return Bad(std::string(what) + ": the pointer is no offset into the form");
    if (offset < h::kBytes || std::size_t{offset} + count * size > resource.size())
        return Bad(std::string(what) + ": the list runs past the form's end");
    return resource.subspan(offset, count * size);
}

Result<std::vector<FormString>> ReadStrings(std::span<const std::uint8_t> resource) {
    const std::uint16_t offset = dos::Peek16(resource.data(), h::kStrings);
    const std::uint16_t segment = dos::Peek16(resource.data(), h::kStrings + 2);
    if (offset == 0 && segment == 0) return std::vector<FormString>{};
    if (segment != form::kUnloadedSegment || offset < h::kBytes || offset >= resource.size())
        return Bad("the string set pointer is no offset into the form");
    const auto set = resource.subspan(offset);
    const std::uint16_t count =
        set.size() >= string_set_header::kCount.kEnd ? string_set_header::kCount.Get(set.data()) : 0;
    std::vector<FormString> strings;
    for (std::uint16_t n = 1; n <= count; ++n) {
        auto s = resfile::StringAt(set, n);
        if (!s) return Bad(s.error().message);
        strings.push_back(
            {static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(s->data()) - resource.data()),
             static_cast<std::uint16_t>(s->size())});
    }
    if (count == 0 && !resfile::StringSetSize(set)) return Bad("the string set is damaged");
    return strings;
}

template <class Part, class Read>
Status ReadList(std::span<const std::uint8_t> resource, std::size_t countAt, std::size_t pointer, std::size_t size,
                const char* what, std::vector<Part>& into, Read read) {
    auto list = ListAt(resource, countAt, pointer, size, what);
    if (!list) return list.error();
    for (std::size_t at = 0; at < list->size(); at += size) into.push_back(read(list->data() + at));
    return Success();
}

bool StringKnown(const FormDescription& f, std::uint16_t number) { return number <= f.strings.size(); }

}  // namespace

Result<FormDescription> ReadForm(std::span<const std::uint8_t> resource) {
    if (resource.size() < h::kBytes) return Bad("shorter than a form header");
    const std::uint8_t* p = resource.data();
    FormDescription f;
    f.rect = gfx::RectAt(p, h::kRect);
    f.style = dos::Peek16(p, h::kStyle);
    f.framed = p[h::kFramed] != 0;
    f.titleFont = dos::Peek16(p, h::kTitleFont);
    f.fieldFont = dos::Peek16(p, h::kFieldFont);
    f.hasTitle = dos::Peek16(p, h::kHasTitle) != 0;

    auto strings = ReadStrings(resource);
    if (!strings) return strings.error();
    f.strings = std::move(*strings);
    if (f.hasTitle && f.strings.empty()) return Bad("a title but no string 1");

    namespace fl = form::field;
    namespace cl = form::control;
    namespace tl = form::text;
    namespace ll = form::list;
    namespace pl = form::picture;
    Status read =
        ReadList(resource, h::kFieldCount, h::kFields, fl::kBytes, "fields", f.fields, [](const std::uint8_t* e) {
            return FormField{dos::Peek16(e, fl::kId), gfx::RectAt(e, fl::kRect), dos::Peek16(e, fl::kMaxLength),
                             dos::Peek16(e, fl::kFont), e[fl::kEditable] != 0};
        });
    if (read)
        read = ReadList(resource, h::kControlCount, h::kControls, cl::kBytes, "controls", f.controls,
                        [](const std::uint8_t* e) {
                            return FormControl{dos::Peek16(e, cl::kId),      gfx::RectAt(e, cl::kRect),
                                               dos::Peek16(e, cl::kCaption), dos::Peek16(e, cl::kModule),
                                               dos::Peek16(e, cl::kCorner),  dos::Peek16(e, cl::kGroup) != 0,
                                               dos::Peek16(e, cl::kStyle),   dos::Peek16(e, cl::kCaptionFont)};
                        });
    if (read)
        read = ReadList(resource, h::kTextCount, h::kTexts, tl::kBytes, "texts", f.texts, [](const std::uint8_t* e) {
            return FormText{dos::Peek16(e, tl::kId), dos::Peek16(e, tl::kString),
                            static_cast<TextKind>(dos::Peek16(e, tl::kKind)), dos::Peek16(e, tl::kFont),
                            gfx::RectAt(e, tl::kRect)};
        });
    if (read)
        read = ReadList(resource, h::kListCount, h::kLists, ll::kBytes, "lists", f.lists, [](const std::uint8_t* e) {
            return FormList{dos::Peek16(e, ll::kId), gfx::RectAt(e, ll::kRect), dos::Peek16(e, ll::kFont)};
        });
    if (read)
        read = ReadList(
            resource, h::kPictureCount, h::kPictures, pl::kBytes, "pictures", f.pictures, [](const std::uint8_t* e) {
                return FormPicture{dos::Peek16(e, pl::kId), gfx::RectAt(e, pl::kRect), dos::Peek16(e, pl::kBitmap)};
            });
    if (!read) return read.error();

    for (const FormControl& c : f.controls)
        if (!StringKnown(f, c.caption)) return Bad("a caption names a string the form does not hold");
    for (const FormText& t : f.texts)
        if (!StringKnown(f, t.string)) return Bad("a text names a string the form does not hold");
    return f;
}

void FixUpForm(std::uint8_t* copy, std::uint16_t segment) {
    for (std::size_t pointer = h::kFields; pointer <= h::kStrings; pointer += 4)
        if (dos::Peek16(copy, pointer + 2) == form::kUnloadedSegment) dos::Poke16(copy, pointer + 2, segment);
}

}  // namespace stylink
