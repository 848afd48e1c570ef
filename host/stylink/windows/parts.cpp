/*
 * Finds the controls, fields and lists of open windows, by id inside one window or by record
 * address across the open ones. A part's handle is the segment of its record, so an address is
 * first reduced to a segment and then compared with the parts. Results point into the windows' own
 * vectors, so they hold only until such a vector grows or shrinks.
 */
#include "host/stylink/windows/parts.h"

#include <algorithm>

#include "host/dos/memory.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

template <class Part>
Part* ById(std::vector<Part>& parts, std::uint16_t id) {
    const auto it = std::find_if(parts.begin(), parts.end(), [id](const Part& p) { return p.id == id; });
    return it == parts.end() ? nullptr : &*it;
}

template <class Part, class Member>
PartOf<Part> OfRecord(Platform& p, const void* record, Member member) {
    const dos::Segment segment = dos::SegmentOf(record);
    // Without this test a part whose record is 0 would match an address that has no segment.
    if (segment == 0) return {};
    for (auto& w : p.windows.open)
        for (Part& part : (*w).*member)
            if (part.record == segment) return {w.get(), &part};
    return {};
}

// Picks the vector to search for a part type. The general case is null, so a new part type needs
// its own specialisation before PartHandle or PartRecord can use it.
template <class Part>
constexpr std::vector<Part> FormWindow::*kPartsOf = nullptr;
template <>
constexpr std::vector<Control> FormWindow::*kPartsOf<Control> = &FormWindow::controls;
template <>
constexpr std::vector<Field> FormWindow::*kPartsOf<Field> = &FormWindow::fields;
template <>
constexpr std::vector<List> FormWindow::*kPartsOf<List> = &FormWindow::lists;

}  // namespace

Control* ControlById(FormWindow& w, std::uint16_t id) { return ById(w.controls, id); }

PartOf<Control> ControlOfRecord(Platform& p, const void* record) {
    return OfRecord<Control>(p, record, &FormWindow::controls);
}
PartOf<Field> FieldOfRecord(Platform& p, const void* record) { return OfRecord<Field>(p, record, &FormWindow::fields); }
PartOf<List> ListOfRecord(Platform& p, const void* record) { return OfRecord<List>(p, record, &FormWindow::lists); }

template <class Part>
std::uint16_t PartHandle(Platform& p, std::uint16_t window, std::uint16_t id) {
    FormWindow* w = FindWindow(p, window);
    const Part* part = w != nullptr ? ById((*w).*kPartsOf<Part>, id) : nullptr;
    return part != nullptr ? part->record : 0;
}

template <class Part>
std::uint8_t* PartRecord(Platform& p, std::uint16_t window, std::uint16_t handle) {
    // PartHandle gives 0 for a part it cannot find, so its result can be passed on unchecked and
    // ends as null here.
    if (handle == 0) return nullptr;
    const auto found = OfRecord<Part>(p, dos::FarPointer(handle), kPartsOf<Part>);
    // The search covers the open windows, so a handle can be found in another window than the one
    // asked for; that counts as not found.
    return found && found.window->handle == window ? dos::FarPointer(handle) : nullptr;
}

// The template bodies are in this source file, not in the header, so other files can link only to
// the types instantiated here.
template std::uint16_t PartHandle<Control>(Platform&, std::uint16_t, std::uint16_t);
template std::uint16_t PartHandle<Field>(Platform&, std::uint16_t, std::uint16_t);
template std::uint16_t PartHandle<List>(Platform&, std::uint16_t, std::uint16_t);
template std::uint8_t* PartRecord<Control>(Platform&, std::uint16_t, std::uint16_t);
template std::uint8_t* PartRecord<Field>(Platform&, std::uint16_t, std::uint16_t);
template std::uint8_t* PartRecord<List>(Platform&, std::uint16_t, std::uint16_t);

}  // namespace stylink
