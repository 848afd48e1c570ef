/*
 * Turns the bytes of a form resource into a FormDescription, and patches the far pointers of a
 * form copied into memory. ReadForm checks the header's size first, because the helpers read
 * counts and pointers from it without a check of their own. It then reads the strings, then each
 * list through ReadList and ListAt, and last compares the string numbers in controls and texts
 * with the strings found. The first failure ends the reading with an error.
 */
#include "host/stylink/windows/form.h"

#include <string>

#include "abi/form_layout.h"
#include "abi/string_set.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/resources/string_set.h"

namespace stylink {

namespace {

namespace h = form_layout::header;

Error Bad(std::string why) { return Error{kErrBadForm, "form: " + std::move(why)}; }

// The entries of list `which`: its count of records of `size` bytes behind its
// far pointer in the header, all inside the resource.
Result<std::span<const std::uint8_t>> ListAt(std::span<const std::uint8_t> resource, h::List which, std::size_t size,
                                             const char* what) {
    const std::uint16_t count = h::kCounts.Get(resource.data())[which];
    // An empty list is accepted before its pointer is looked at, so that pointer may hold
    // anything.
    if (count == 0) return std::span<const std::uint8_t>{};
    const layout::FarPointer pointer = h::kPointers.Get(resource.data())[which];
    if (pointer.segment != form_layout::kUnloadedSegment)
        return Bad(std::string(what) + ": the pointer is no offset into the form");
    // The list must start behind the header and may end exactly at the resource's end. The sum is
    // done in size_t so that it can't wrap at 16 bits: offset 65000 with 30 records of 20 bytes
    // gives 65600, not 64.
    if (pointer.offset < h::kBytes || std::size_t{pointer.offset} + count * size > resource.size())
        return Bad(std::string(what) + ": the list runs past the form's end");
    return resource.subspan(pointer.offset, count * size);
}

Result<std::vector<FormString>> ReadStrings(std::span<const std::uint8_t> resource) {
    const layout::FarPointer pointer = h::kPointers.Get(resource.data())[h::kStringSet];
    // A form without strings has a null pointer here, which is no error; any other pointer must
    // lead into the resource behind the header.
    if (pointer == layout::FarPointer{}) return std::vector<FormString>{};
    if (pointer.segment != form_layout::kUnloadedSegment || pointer.offset < h::kBytes ||
        pointer.offset >= resource.size())
        return Bad("the string set pointer is no offset into the form");
    const auto set = resource.subspan(pointer.offset);
    // A set too short to hold its count is taken as having none, which leaves the verdict to the
    // StringSetSize check below.
    const std::uint16_t count =
        set.size() >= string_set_header::kCount.kEnd ? string_set_header::kCount.Get(set.data()) : 0;
    std::vector<FormString> strings;
    for (std::uint16_t n = 1; n <= count; ++n) {
        auto s = resfile::StringAt(set, n);
        if (!s) return Bad(s.error().message);
        // The offset is kept from the start of the resource, not of the set: a string 12 bytes
        // into a set at offset 200 is stored as 212.
        strings.push_back(
            {static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(s->data()) - resource.data()),
             static_cast<std::uint16_t>(s->size())});
    }
    // With no strings the loop has checked nothing, so the set itself is checked here.
    if (count == 0 && !resfile::StringSetSize(set)) return Bad("the string set is damaged");
    return strings;
}

// Appends one Part per record, with `read` decoding it from its first byte. ListAt has already
// proved that whole records lie inside the resource, so `read` needs no bounds check as long as it
// stays within `size` bytes. On an error `into` is left as it was.
template <class Part, class Read>
Status ReadList(std::span<const std::uint8_t> resource, h::List which, std::size_t size, const char* what,
                std::vector<Part>& into, Read read) {
    auto list = ListAt(resource, which, size, what);
    if (!list) return list.error();
    for (std::size_t at = 0; at < list->size(); at += size) into.push_back(read(list->data() + at));
    return Success();
}

// Strings are numbered from 1, but 0 passes too, even in a form without strings: with three
// strings, 0 to 3 are accepted. Code that looks a string up must handle 0 before it subtracts 1
// for the index.
bool StringKnown(const FormDescription& f, std::uint16_t number) { return number <= f.strings.size(); }

}  // namespace

Result<FormDescription> ReadForm(std::span<const std::uint8_t> resource) {
    if (resource.size() < h::kBytes) return Bad("shorter than a form header");
    const std::uint8_t* p = resource.data();
    FormDescription f;
    f.rect = gfx::RectAt(p, h::kRect);
    f.style = h::kStyle.Get(p);
    f.framed = h::kFramed.Get(p) != 0;
    f.titleFont = h::kTitleFont.Get(p);
    f.fieldFont = h::kFieldFont.Get(p);
    f.hasTitle = h::kHasTitle.Get(p) != 0;

    auto strings = ReadStrings(resource);
    if (!strings) return strings.error();
    f.strings = std::move(*strings);
    if (f.hasTitle && f.strings.empty()) return Bad("a title but no string 1");

    namespace fl = form_layout::field;
    namespace cl = form_layout::control;
    namespace tl = form_layout::text;
    namespace ll = form_layout::list;
    namespace pl = form_layout::picture;
    // Each later list is read only while `read` still holds success, so the error returned below
    // is that of the first list that failed.
    Status read = ReadList(resource, h::kFieldList, fl::kBytes, "fields", f.fields, [](const std::uint8_t* e) {
        return FormField{fl::kId.Get(e), gfx::RectAt(e, fl::kRect), fl::kMaxLength.Get(e), fl::kFont.Get(e),
                         fl::kEditable.Get(e) != 0};
    });
    if (read)
        read = ReadList(resource, h::kControlList, cl::kBytes, "controls", f.controls, [](const std::uint8_t* e) {
            return FormControl{cl::kId.Get(e),     gfx::RectAt(e, cl::kRect), cl::kCaption.Get(e),
                               cl::kModule.Get(e), cl::kCorner.Get(e),        cl::kGroup.Get(e) != 0,
                               cl::kStyle.Get(e),  cl::kCaptionFont.Get(e)};
        });
    if (read)
        read = ReadList(resource, h::kTextList, tl::kBytes, "texts", f.texts, [](const std::uint8_t* e) {
            return FormText{tl::kId.Get(e), tl::kString.Get(e), static_cast<TextKind>(tl::kKind.Get(e)),
                            tl::kFont.Get(e), gfx::RectAt(e, tl::kRect)};
        });
    if (read)
        read = ReadList(resource, h::kListList, ll::kBytes, "lists", f.lists, [](const std::uint8_t* e) {
            return FormList{ll::kId.Get(e), gfx::RectAt(e, ll::kRect), ll::kFont.Get(e)};
        });
    if (read)
        read = ReadList(resource, h::kPictureList, pl::kBytes, "pictures", f.pictures, [](const std::uint8_t* e) {
            return FormPicture{pl::kId.Get(e), gfx::RectAt(e, pl::kRect), pl::kBitmap.Get(e)};
        });
    if (!read) return read.error();

    // These checks need f.strings filled, which is why the strings are read before the lists.
    for (const FormControl& c : f.controls)
        if (!StringKnown(f, c.caption)) return Bad("a caption names a string the form does not hold");
    for (const FormText& t : f.texts)
        if (!StringKnown(f, t.string)) return Bad("a text names a string the form does not hold");
    return f;
}

// Gives each header pointer that still carries the unloaded marker the segment the form now lies
// in. Offsets stay as they are, so the copy must begin at offset 0 of `segment`. Pointers with
// another segment are left alone. `copy` must hold at least a whole header, as nothing here checks
// its size.
void FixUpForm(std::uint8_t* copy, std::uint16_t segment) {
    auto pointers = h::kPointers.Get(copy);
    for (layout::FarPointer& pointer : pointers)
        if (pointer.segment == form_layout::kUnloadedSegment) pointer.segment = segment;
    // Get returned the pointers by value, so the changes reach the form only through this Set.
    h::kPointers.Set(copy, pointers);
}

}  // namespace stylink
