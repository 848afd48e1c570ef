// A form resource read into the parts a window is built from. Reading checks
// every count, pointer and string number against the resource, so a damaged form
// is an error (kErrBadForm), never a read past its end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/stylink/windows/stack.h"

namespace stylink {

// A string of the form's string set: where it lies in the resource.
struct FormString {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
};

struct FormField {
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t maxLength = 0;  // 0: as many characters as the field holds
    std::uint16_t font = 0;       // 0: the form's field font
    bool editable = true;         // byte 33; 0 for a line the program only shows (the directory line)
};

struct FormControl {
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t caption = 0;  // string number, 0 = none
    std::uint16_t module = 0;   // code module id, 0 = the platform's own button
    std::uint16_t corner = 0;   // the control record's corner word
    bool group = false;         // one of a group of choices
    std::uint16_t style = 0;
    std::uint16_t captionFont = 0;
};

enum class TextKind : std::uint16_t { Text = 0, Box = 2, BoldBox = 3 };

struct FormText {
    std::uint16_t id = 0;
    std::uint16_t string = 0;
    TextKind kind = TextKind::Text;
    std::uint16_t font = 0;
    gfx::Box rect;
};

struct FormList {
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t font = 0;
};

struct FormPicture {
    std::uint16_t id = 0;
    gfx::Box rect;
    std::uint16_t bitmap = 0;
};

struct FormDescription {
    gfx::Box rect;  // screen coordinates
    std::uint16_t style = 0;
    bool framed = false;
    std::uint16_t titleFont = 0;
    std::uint16_t fieldFont = 0;
    bool hasTitle = false;  // string 1 is the title
    std::vector<FormField> fields;
    std::vector<FormControl> controls;
    std::vector<FormText> texts;
    std::vector<FormList> lists;
    std::vector<FormPicture> pictures;
    std::vector<FormString> strings;  // string n is strings[n - 1]
};

Result<FormDescription> ReadForm(std::span<const std::uint8_t> resource);

// The resource's far pointers made addresses of the copy at `copy`, which is
// `segment`'s memory holding the checked resource: (offset, 0xFFFF) becomes
// (offset, segment).
void FixUpForm(std::uint8_t* copy, std::uint16_t segment);

}  // namespace stylink
