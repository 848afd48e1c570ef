// The five shipped forms: the builder's "form" kind writes them from their text
// inputs, and the platform's reader gets back exactly the parts they list.
#include <gtest/gtest.h>

#include <string>

#include "abi/bytes.h"
#include "abi/form_layout.h"
#include "host/stylink/errors.h"
#include "host/stylink/windows/form.h"
#include "tests/support/forms.h"

namespace {

using stylink::FormDescription;
using stylink::gfx::Box;

// Strings are numbered from 1, and 0 means there is none, so number 1 is entry 0. The form holds
// only offsets and lengths, so `bytes` has to be the same data the form was read from. A number
// past the last string makes at() throw.
std::string StringOf(const FormDescription& f, const test::Bytes& bytes, std::uint16_t number) {
    if (number == 0) return "";
    const auto& s = f.strings.at(number - 1);
    return {reinterpret_cast<const char*>(bytes.data()) + s.offset, s.length};
}

void ExpectRect(Box r, Box want, const std::string& what) {
    EXPECT_EQ(r.x, want.x) << what;
    EXPECT_EQ(r.y, want.y) << what;
    EXPECT_EQ(r.width, want.width) << what;
    EXPECT_EQ(r.height, want.height) << what;
}

TEST(FormResources, DialogsHoldTheirPartsAndTheSizesOfTheShippedFile) {
    const struct {
        const char* file;
        std::size_t bytes;
        Box rect;
        std::uint16_t style;
        const char* title;
        std::size_t fields, controls, texts, lists, pictures;
    } cases[] = {
        {"help.txt", 170, {86, 68, 464, 282}, 0x0029, "", 0, 1, 0, 0, 1},
        {"printing.txt", 191, {216, 136, 176, 108}, 0x0029, "", 0, 1, 1, 0, 0},
        {"select_file.txt", 682, {155, 76, 328, 293}, 0x0281, "Select File", 3, 3, 3, 2, 0},
        {"canvas_size.txt", 427, {206, 121, 224, 144}, 0x0029, "Canvas Size", 2, 2, 2, 0, 0},
        {"canvas.txt", 0, {0, 29, 572, 336}, 0x0001, "", 0, 33, 5, 0, 1},
    };
    // A size of 0 in the table leaves the byte count unchecked, as for the canvas form. An empty
    // title means the form must report that it has none; where there is one, it has to be string
    // 1. In these five forms style 0x0001 is the one without a frame.
    for (const auto& c : cases) {
        const test::Bytes bytes = test::CompileForm(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        if (c.bytes != 0) {
            EXPECT_EQ(bytes.size(), c.bytes) << c.file;
        }
        auto form = stylink::ReadForm(bytes);
        ASSERT_TRUE(form) << c.file << ": " << form.error().message;
        ExpectRect(form->rect, c.rect, c.file);
        EXPECT_EQ(form->style, c.style) << c.file;
        EXPECT_EQ(form->hasTitle, *c.title != '\0') << c.file;
        if (form->hasTitle) {
            EXPECT_EQ(StringOf(*form, bytes, 1), c.title) << c.file;
        }
        EXPECT_EQ(form->fields.size(), c.fields) << c.file;
        EXPECT_EQ(form->controls.size(), c.controls) << c.file;
        EXPECT_EQ(form->texts.size(), c.texts) << c.file;
        EXPECT_EQ(form->lists.size(), c.lists) << c.file;
        EXPECT_EQ(form->pictures.size(), c.pictures) << c.file;
        EXPECT_EQ(form->framed, c.style != 0x0001) << c.file;
    }
}

// The parts are compared by index, so their order is tested along with their contents. Other code
// relies on it: a window's fields and lists are addressed by the same positions, with the file
// list first and the drive list second.
TEST(FormResources, FileDialogPartsCarryTheirIdsRectanglesAndCaptions) {
    const test::Bytes bytes = test::CompileForm("select_file.txt");
    auto form = stylink::ReadForm(bytes);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleFont, 1001);
    EXPECT_EQ(form->fieldFont, 1000);
    const struct {
        std::uint16_t id;
        Box rect;
    } fields[] = {{0x0BBB, {24, 10, 288, 12}}, {0x0BBC, {200, 128, 96, 12}}, {0x0BBF, {186, 179, 96, 12}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(form->fields[i].id, fields[i].id);
        ExpectRect(form->fields[i].rect, fields[i].rect, "field " + std::to_string(i));
    }
    const struct {
        std::uint16_t id;
        Box rect;
        std::uint16_t style;
        const char* caption;
    } controls[] = {{0x0BC0, {162, 255, 60, 20}, 2, "  OK  "},
                    {0x0BB9, {245, 255, 60, 20}, 1, "Cancel"},
                    {0x0BB8, {211, 203, 45, 16}, 1, "Apply"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = form->controls[i];
        EXPECT_EQ(c.id, controls[i].id);
        ExpectRect(c.rect, controls[i].rect, controls[i].caption);
        EXPECT_EQ(c.style, controls[i].style);
        EXPECT_EQ(c.captionFont, 1001);
        // A control stores the number of its caption and not the text, so the string has to be
        // looked up. The spaces around OK belong to the caption and must survive.
        EXPECT_EQ(StringOf(*form, bytes, c.caption), controls[i].caption);
    }
    EXPECT_EQ(StringOf(*form, bytes, form->texts[0].string), "File:");
    EXPECT_EQ(form->texts[1].kind, stylink::TextKind::BoldBox);
    ExpectRect(form->texts[1].rect, {168, 167, 130, 60}, "filter box");
    EXPECT_EQ(StringOf(*form, bytes, form->texts[2].string), " Filter ");
    EXPECT_EQ(form->lists[0].id, 0x0BBD);
    ExpectRect(form->lists[0].rect, {24, 37, 112, 240}, "file list");
    EXPECT_EQ(form->lists[1].id, 0x0BBA);
    ExpectRect(form->lists[1].rect, {169, 37, 24, 58}, "drive list");
    EXPECT_EQ(form->lists[0].font, 1001);
}

TEST(FormResources, CanvasWindowToolButtonsWellsPenSizesAndScrollBars) {
    const test::Bytes bytes = test::CompileForm("canvas.txt");
    auto form = stylink::ReadForm(bytes);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->controls.size(), 33u);
    // This order is what the rest of the test builds on: a control's index is its id minus 0x800F,
    // so 0x801B is control 12 and the last of the 33 is 0x802F.
    for (std::size_t i = 0; i < 33; ++i) EXPECT_EQ(form->controls[i].id, 0x800F + i) << "in id order";

    // 0x800F to 0x801F. 0x801B has no caption; the fill tool 0x801C shows the
    // fill glyph. Neither has a module.
    const std::string captions = "@ABCDEFGHJIK LNOP";
    for (std::size_t i = 0; i < 17; ++i) {
        const auto& c = form->controls[i];
        // These two buttons have module 0, while the other fifteen name module 0x800B. Style, font
        // and size are the same for all seventeen.
        const bool platformButton = c.id == 0x801B || c.id == 0x801C;
        EXPECT_EQ(StringOf(*form, bytes, c.caption), c.id == 0x801B ? "" : std::string(1, captions[i]))
            << std::hex << c.id;
        EXPECT_EQ(c.module, platformButton ? 0 : 0x800B) << std::hex << c.id;
        EXPECT_EQ(c.style, 0x0608);
        EXPECT_EQ(c.captionFont, 0x8000);
        EXPECT_EQ(c.rect.width, 16);
        EXPECT_EQ(c.rect.height, 16);
    }
    // The rows are 20 pixels apart, from 15 to 175. The left column uses all nine and the right
    // column the first eight.
    const int leftY[] = {15, 35, 55, 75, 95, 115, 135, 155, 175};
    // The ids do not simply alternate between the columns: 0x8017 and 0x8018 are both on the left,
    // 0x8019 and 0x801A both on the right. That is why each column is written out.
    const std::uint16_t left[] = {0x800F, 0x8011, 0x8013, 0x8015, 0x8017, 0x8018, 0x801B, 0x801D, 0x801F};
    for (int i = 0; i < 9; ++i) {
        const auto& c = form->controls[left[i] - 0x800F];
        EXPECT_EQ(c.rect.x, 10);
        EXPECT_EQ(c.rect.y, leftY[i]) << std::hex << c.id;
    }
    const std::uint16_t right[] = {0x8010, 0x8012, 0x8014, 0x8016, 0x8019, 0x801A, 0x801C, 0x801E};
    for (int i = 0; i < 8; ++i) {
        const auto& c = form->controls[right[i] - 0x800F];
        EXPECT_EQ(c.rect.x, 30);
        EXPECT_EQ(c.rect.y, leftY[i]) << std::hex << c.id;
    }
    for (int i = 0; i < 8; ++i) {
        // 0x8020 - 0x800F = 17, so the wells are controls 17 to 24. They are 15 pixels wide and 20
        // apart, from x = 69 to 69 + 20 * 7 = 209.
        const auto& c = form->controls[0x8020 - 0x800F + i];
        ExpectRect(c.rect, {static_cast<std::int16_t>(69 + 20 * i), 14, 15, 15}, "well");
        EXPECT_EQ(c.style, 0);
    }
    // The rows are 8 pixels apart except for the last, which starts 7 below the fifth, at 250. A
    // formula like the one for the wells would miss it.
    const Box sizes[] = {{6, 211, 25, 8}, {6, 219, 25, 8}, {6, 227, 25, 8},
                         {6, 235, 25, 8}, {6, 243, 25, 8}, {6, 250, 25, 8}};
    for (int i = 0; i < 6; ++i) {
        const auto& c = form->controls[0x8028 - 0x800F + i];
        ExpectRect(c.rect, sizes[i], "pen size");
        // All six carry the group mark, in keeping with their being one set of choices of which
        // one is on at a time.
        EXPECT_TRUE(c.group);
        EXPECT_EQ(c.style, 1);
    }
    // Controls 31 and 32 are the ids 0x802E and 0x802F, the last two. They share module 0x8009.
    ExpectRect(form->controls[31].rect, {547, 15, 15, 291}, "vertical bar");
    ExpectRect(form->controls[32].rect, {84, 307, 461, 15}, "horizontal bar");
    EXPECT_EQ(form->controls[31].module, 0x8009);
    EXPECT_EQ(form->controls[32].module, 0x8009);

    EXPECT_EQ(form->texts[1].id, 0x8031);
    // The picture covers rows 210 to 260 and so lies behind all six pen-size controls, which run
    // from row 211 to 257.
    ExpectRect(form->pictures[0].rect, {5, 210, 48, 51}, "pen-size picture");
    EXPECT_EQ(form->pictures[0].id, 0x8030);
    EXPECT_EQ(form->pictures[0].bitmap, 0x8003);
}

// Where the form header keeps its counts and far pointers: literal offsets, a check
// of the layout independent of the fields the code reads it through.
constexpr std::size_t kFieldCount = 10, kControlCount = 12, kFields = 20, kControls = 24, kTexts = 28, kLists = 32,
                      kStrings = 40;

TEST(FormResources, AMissingListIsCountZeroAndANullPointer) {
    const test::Bytes bytes = test::CompileForm("help.txt");
    // Indexes 0, 2 and 3 stand for fields, texts and lists, with counts at 10, 14 and 16 and
    // pointers at 20, 28 and 32. Index 1 is left out because this form does have a control.
    for (std::size_t list : {0, 2, 3}) {
        EXPECT_EQ(dos::Peek16(bytes.data(), kFieldCount + 2 * list), 0);
        EXPECT_EQ(dos::Peek32(bytes.data(), kFields + 4 * list), 0u);
    }
    // The pointer's low word is an offset into the form and its high word, 2 bytes on, the
    // segment. In the file the segment holds a fixed marker instead of a real address.
    EXPECT_EQ(dos::Peek16(bytes.data(), kControls + 2), form_layout::kUnloadedSegment);
}

TEST(FormResources, DamagedFormsAreErrorsNotReadsPastTheEnd) {
    const test::Bytes good = test::CompileForm("select_file.txt");
    // Each change is made to a fresh copy of a form that reads without error, so a case fails for
    // its own damage and not for that of another.
    auto damaged = [&](auto change) {
        test::Bytes b = good;
        change(b);
        return b;
    };
    // The damage covers each way of pointing wrong: data cut short, a count too large for the
    // data, offsets past the end or back into the header, a segment that is not the marker, and a
    // string number that is too high. The offset 0xFF00, for example, is far beyond the 682 bytes
    // of this form. The last case writes 40 into the first word of the first control, which is its
    // caption number.
    const struct {
        const char* what;
        test::Bytes bytes;
    } cases[] = {
        {"header cut", test::Bytes(good.begin(), good.begin() + 40)},
        {"cut before the strings", test::Bytes(good.begin(), good.end() - 30)},
        {"control count too big", damaged([](test::Bytes& b) { dos::Poke16(b.data(), kControlCount, 200); })},
        {"field pointer past the end", damaged([](test::Bytes& b) { dos::Poke16(b.data(), kFields, 0xFF00); })},
        {"list pointer into the header", damaged([](test::Bytes& b) { dos::Poke16(b.data(), kLists, 4); })},
        {"pointer of a real segment", damaged([](test::Bytes& b) { dos::Poke16(b.data(), kTexts + 2, 0x1234); })},
        {"string set pointer past the end", damaged([](test::Bytes& b) { dos::Poke16(b.data(), kStrings, 0xFFF0); })},
        {"string set signature", damaged([](test::Bytes& b) { b[dos::Peek16(b.data(), kStrings)] = 'X'; })},
        {"caption beyond the strings",
         damaged([](test::Bytes& b) { dos::Poke16(b.data(), dos::Peek16(b.data(), kControls), 40); })},
    };
    for (const auto& c : cases) {
        auto form = stylink::ReadForm(c.bytes);
        // This has to stop the test if a form is accepted, because the next line reads the error,
        // which exists only after a failure.
        ASSERT_FALSE(form) << c.what;
        EXPECT_EQ(form.error().code, stylink::kErrBadForm) << c.what;
    }
}

}  // namespace
