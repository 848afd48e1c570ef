// Opening a form: the window record, the loaded copy of the form with its far
// pointers fixed up, the records of the parts, the modules of the controls.
#include <algorithm>
#include <cstring>

#include "host/dos/memory.h"
#include "host/dos/vectors.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/modules.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/windows/picture_draw.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

namespace cr = control_record;

// A zeroed record of `bytes` in far memory; 0 when memory is exhausted.
std::uint16_t NewRecord(std::uint32_t bytes) {
    // The error code is dropped: a caller learns of a failure only from segment 0.
    std::uint16_t error = 0;
    const dos::Segment segment = dos::AllocMemory(bytes, &error);
    // Cleared because the builders below set only some of a record's fields; the rest, such as the
    // caption pointer of a control without a caption, must read as 0.
    if (segment != 0) std::memset(dos::FarPointer(segment), 0, bytes);
    return segment;
}

// Segment 0 is skipped, so a window whose building stopped half-way can be released like a
// complete one.
void FreeRecord(std::uint16_t segment) {
    std::uint16_t error = 0;
    if (segment != 0) dos::FreeMemory(segment, &error);
}

// Frees everything a window holds in far memory, also after a failed build: the vectors then hold
// just the parts whose records were allocated, and a segment not yet allocated is 0. The segments
// are not reset here, so this runs once per window, which must be discarded afterwards.
void Release(Platform& p, FormWindow& w) {
    for (const Control& c : w.controls) FreeRecord(c.record);
    for (const Field& f : w.fields) FreeRecord(f.record);
    for (const List& l : w.lists) FreeRecord(l.record);
    // One entry per loaded module, not per control: two controls that share a module free it once.
    for (void* entry : w.modules) FreeModuleAt(p, entry);
    FreeRecord(w.formCopy);
    FreeRecord(w.handle);
}

// The far address of string `number` of the loaded copy.
const std::uint8_t* StringAddress(const FormWindow& w, std::uint16_t number) {
    // Strings count from 1, so string 3 is strings[2]. Number 0 means none and must be ruled out
    // by the caller. The address points into the form copy and is good only until Release frees
    // that.
    return dos::FarPointer(w.formCopy) + w.form.strings[number - 1].offset;
}

// A control names its module by id; the controls of one window that name the
// same module share one loaded copy (the scroll bars share their drag state).
ControlEntryFunction ModuleFor(Platform& p, FormWindow& w, std::uint16_t id,
                               std::vector<std::pair<std::uint16_t, void*>>& loaded) {
    const auto it = std::find_if(loaded.begin(), loaded.end(), [id](const auto& m) { return m.first == id; });
    if (it != loaded.end()) return reinterpret_cast<ControlEntryFunction>(it->second);
    auto entry = LoadModuleResource(p, id);
    // A module that cannot be loaded leaves its controls to the platform's own
    // buttons: the window still opens and can be used.
    if (!entry) return nullptr;
    // The window's list is for Release; `loaded` serves the lookup above during this one build. A
    // failed load enters neither, so the next control naming the same id tries again.
    w.modules.push_back(*entry);
    loaded.emplace_back(id, *entry);
    return reinterpret_cast<ControlEntryFunction>(*entry);
}

// False means that far memory ran out. The controls built so far stay in the window, where Release
// finds their records.
bool BuildControls(Platform& p, FormWindow& w) {
    std::vector<std::pair<std::uint16_t, void*>> loaded;
    for (const FormControl& fc : w.form.controls) {
        Control c{.record = NewRecord(cr::kBytes), .id = fc.id, .style = fc.style, .captionFont = fc.captionFont};
        if (c.record == 0) return false;
        // The window holds the record from here on. The push copies `c`, so what is set later must
        // go to the copy in the vector, not to `c`.
        w.controls.push_back(c);
        std::uint8_t* r = dos::FarPointer(c.record);
        gfx::PutRect(r, cr::kRect, fc.rect);
        cr::kId.Set(r, fc.id);
        cr::kFrameStyle.Set(r, fc.style);
        cr::kCorner.Set(r, fc.corner);
        cr::kEnabled.Set(r, 1);
        // Without a caption the pointer and length stay 0 from NewRecord.
        if (fc.caption != 0) {
            dos::PokeFar(r, cr::kCaption, StringAddress(w, fc.caption));
            cr::kCaptionLength.Set(r, w.form.strings[fc.caption - 1].length);
        }
        Control& added = w.controls.back();
        if (fc.module != 0) added.entry = ModuleFor(p, w, fc.module, loaded);
        // Chosen by the loaded entry, not by the module id in the form: a control with module 7
        // whose load failed and with `group` set becomes a Choice, and without `group` a
        // PushButton.
        added.kind = added.entry != nullptr ? ControlKind::Module
                     : fc.group             ? ControlKind::Choice
                                            : ControlKind::PushButton;
    }
    return true;
}

bool BuildFields(FormWindow& w) {
    for (const FormField& ff : w.form.fields) {
        // A field's font 0 is replaced by the form's field font here, once, so `font` is 0 only
        // when both are.
        Field f{.record = NewRecord(field_record::kBytes),
                .id = ff.id,
                .rect = ff.rect,
                .font = ff.font != 0 ? ff.font : w.form.fieldFont};
        if (f.record == 0) return false;
        f.editable = ff.editable;
        // A length of 0 leaves the default of Field; a larger one than kFieldCapacity is cut to
        // it.
        if (ff.maxLength != 0) f.maxLength = std::min<std::size_t>(ff.maxLength, kFieldCapacity);
        gfx::PutRect(dos::FarPointer(f.record), field_record::kRect, ff.rect);
        field_record::kId.Set(dos::FarPointer(f.record), ff.id);
        w.fields.push_back(std::move(f));
    }
    return true;
}

// Unlike a field's, a list's font 0 is kept as it is, without the form's field font in its place.
bool BuildLists(FormWindow& w) {
    for (const FormList& fl : w.form.lists) {
        List l{.record = NewRecord(list_record::kBytes), .id = fl.id, .rect = fl.rect, .font = fl.font};
        if (l.record == 0) return false;
        gfx::PutRect(dos::FarPointer(l.record), list_record::kRect, fl.rect);
        list_record::kId.Set(dos::FarPointer(l.record), fl.id);
        w.lists.push_back(std::move(l));
    }
    return true;
}

// The segment of this record becomes the window's handle. The form copy must be loaded already,
// because the title pointer leads into it.
bool BuildWindowRecord(Platform& p, FormWindow& w) {
    w.handle = NewRecord(port_record::kBytes);
    if (w.handle == 0) return false;
    std::uint8_t* r = dos::FarPointer(w.handle);
    const gfx::Box rect = w.form.rect;
    port_record::kWidth.Set(r, static_cast<std::uint16_t>(rect.width));
    port_record::kHeight.Set(r, static_cast<std::uint16_t>(rect.height));
    port_record::kPixels.Set(r, p.graphics.screenPixels);
    port_record::kFlags.Set(r, kPortFlag | kWindowFlag);
    gfx::PutRect(r, port_record::kRect, rect);
    // Bounds end at the last pixel, not at the size: a window of 200 x 100 gets 0, 0, 199, 99.
    gfx::PutRect(r, port_record::kBounds,
                 {0, 0, static_cast<std::int16_t>(rect.width - 1), static_cast<std::int16_t>(rect.height - 1)});
    if (w.form.hasTitle) {
        dos::PokeFar(r, port_record::kTitle, StringAddress(w, 1));
        port_record::kTitleLength.Set(r, w.form.strings[0].length);
    }
    return true;
}

}  // namespace

// The new window is open but not shown: it is in `open` only, not in the front-to-back order,
// until it is shown.
Result<std::uint16_t> OpenFormWindow(Platform& p, std::uint16_t formId) {
    auto bytes = FindResource(p.resources, formId);
    if (!bytes) return bytes.error();
    const resfile::Entry* entry = resfile::FindEntry(p.resources.directory, formId);
    if (entry->type != static_cast<std::uint16_t>(resfile::ResourceType::Form))
        return Error{kErrBadForm, "resource is no form"};
    // Read before any far memory is taken, so a bad form returns with nothing to release.
    auto form = ReadForm(*bytes);
    if (!form) return form.error();

    auto w = std::make_unique<FormWindow>();
    w->formId = formId;
    w->form = std::move(*form);
    w->formCopy = NewRecord(static_cast<std::uint32_t>(bytes->size()));
    bool built = w->formCopy != 0;
    if (built) {
        // Pointers are fixed up in the copy, never in the resource bytes, so the same form can be
        // opened again with another segment.
        std::memcpy(dos::FarPointer(w->formCopy), bytes->data(), bytes->size());
        FixUpForm(dos::FarPointer(w->formCopy), w->formCopy);
    }
    // Stops at the first failure. The form copy comes first because titles and captions are stored
    // as addresses within it.
    built = built && BuildWindowRecord(p, *w) && BuildControls(p, *w) && BuildFields(*w) && BuildLists(*w);
    if (!built) {
        Release(p, *w);
        return Error{kErrNoMemory, "far memory exhausted"};
    }
    LoadPictures(p, *w);
    // Read before the move, which leaves `w` empty.
    const std::uint16_t handle = w->handle;
    p.windows.open.push_back(std::move(w));
    return handle;
}

// A handle that is no open window is ignored.
void CloseFormWindow(Platform& p, std::uint16_t window) {
    auto& open = p.windows.open;
    const auto it = std::find_if(open.begin(), open.end(), [window](const auto& w) { return w->handle == window; });
    if (it == open.end()) return;
    // Hidden first, while the window is still in `open` and its record still exists.
    Hide(p, **it);
    // The record's memory may soon hold something else: drawing must not go there.
    if (p.graphics.currentPort == window) p.graphics.currentPort = p.graphics.screenPort;
    Release(p, **it);
    // Destroys the FormWindow, so pointers to it from FindWindow end here. Pointers to other
    // windows stay good: the vector moves only their owners.
    open.erase(it);
}

// Null for 0 and for handles of no open window, such as other ports.
FormWindow* FindWindow(Platform& p, std::uint16_t window) {
    for (auto& w : p.windows.open)
        if (w->handle == window && window != 0) return w.get();
    return nullptr;
}

const FormWindow* FindWindow(const Platform& p, std::uint16_t window) {
    for (const auto& w : p.windows.open)
        if (w->handle == window && window != 0) return w.get();
    return nullptr;
}

}  // namespace stylink
