#include "host/stylink/windows/parts.h"

#include <algorithm>

#include "host/dos/memory.h"
#include "host/stylink/platform.h"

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
    if (segment == 0) return {};
    for (auto& w : p.windows.open)
        for (Part& part : (*w).*member)
            if (part.record == segment) return {w.get(), &part};
    return {};
}

}  // namespace

Control* ControlById(FormWindow& w, std::uint16_t id) { return ById(w.controls, id); }
Field* FieldById(FormWindow& w, std::uint16_t id) { return ById(w.fields, id); }
List* ListById(FormWindow& w, std::uint16_t id) { return ById(w.lists, id); }

PartOf<Control> ControlOfRecord(Platform& p, const void* record) {
    return OfRecord<Control>(p, record, &FormWindow::controls);
}
PartOf<Field> FieldOfRecord(Platform& p, const void* record) { return OfRecord<Field>(p, record, &FormWindow::fields); }
PartOf<List> ListOfRecord(Platform& p, const void* record) { return OfRecord<List>(p, record, &FormWindow::lists); }

}  // namespace stylink
