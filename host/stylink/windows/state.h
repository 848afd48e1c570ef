// Windows as the platform keeps them: one record per open form window in far
// memory (the port layout, Rect in screen coordinates at offset 8) with the
// form's parts beside it, and the order of the shown windows on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/stylink/controls/control.h"
#include "host/stylink/fields/field.h"
#include "host/stylink/lists/list.h"
#include "host/stylink/resources/bitmap_codec.h"
#include "host/stylink/windows/form.h"

namespace stylink {

struct FormWindow {
    std::uint16_t handle = 0;  // segment of the window record
    std::uint16_t formId = 0;
    std::uint16_t formCopy = 0;  // segment of the loaded form, its far pointers fixed up
    FormDescription form;
    bool shown = false;
    bool enabled = true;
    std::vector<Control> controls;
    std::vector<Field> fields;
    std::vector<List> lists;
    std::vector<resfile::Picture> pictures;  // one per form picture; blank when its bitmap is missing
    std::vector<void*> modules;              // entries of the code modules this window loaded
    std::size_t activeField = kNone;         // index into fields: the one with the caret
    std::size_t keyList = 0;                 // index into lists: the one the cursor keys move

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

// The last tap on a control, field or list, for telling a double tap.
struct LastTap {
    std::uint16_t window = 0;
    std::uint16_t id = 0;
    std::uint32_t timeMs = 0;
    bool valid = false;
};

struct WindowState {
    std::vector<std::uint16_t> frontToBack;  // shown windows, front-most first
    std::uint16_t active = 0;
    std::vector<std::unique_ptr<FormWindow>> open;  // every open form window, in opening order
    LastTap lastTap;
};

}  // namespace stylink
