// List boxes: finding them, their items and selection, drawing.
#include <cstring>

#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/lists/list_draw.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

// The items text is read up to its NUL, at most this much of it.
constexpr std::size_t kItemsTextLimit = 0xFFFF;

// 0 stands both for no selection and for a record that belongs to no list.
std::uint16_t GetListSelection(Platform& p, const std::uint8_t* record) {
    const auto l = ListOfRecord(p, record);
    return l ? static_cast<std::uint16_t>(l.part->selected) : 0;
}

void SetListItems(Platform& p, const std::uint8_t* record, const char* items, std::uint16_t* error) {
    const auto l = ListOfRecord(p, record);
    if (!l) {
        *error = kErrNoSuchControl;
        return;
    }
    // A null pointer empties the list. The items are copied, so the program may reuse its buffer,
    // and the selection and top go back to 0.
    SetItems(*l.part, items != nullptr ? std::string_view(items, strnlen(items, kItemsTextLimit)) : "");
    *error = kOk;
}

void DrawList(Platform& p, const std::uint8_t* record) {
    if (const auto l = ListOfRecord(p, record)) DrawListPart(p, *l.window, *l.part);
}

void SelectListItem(Platform& p, const std::uint8_t* record, std::uint16_t index) {
    // An index past the end clears the selection. The row count must be the one DrawListPart uses,
    // or the item could be scrolled to a row that is not shown. Nothing is repainted here.
    if (const auto l = ListOfRecord(p, record)) Select(*l.part, index, VisibleRows(p, *l.window, *l.part));
}

std::uint16_t GetListItemText(Platform& p, const std::uint8_t* record, std::uint16_t index, char* buffer,
                              std::uint16_t size) {
    const auto l = ListOfRecord(p, record);
    if (!l || buffer == nullptr || size == 0) return 0;
    if (index == 0 || index > l.part->items.size()) {
        // A bad index leaves an empty string, while an unknown list leaves the buffer untouched.
        buffer[0] = '\0';
        return 0;
    }
    const std::string& item = l.part->items[index - 1];
    // Room is kept for the NUL, and size 0 was turned away above: with size 5, a 6-byte item is
    // cut to 4 bytes and the result is 4.
    const std::size_t n = std::min<std::size_t>(item.size(), size - 1u);
    std::memcpy(buffer, item.data(), n);
    buffer[n] = '\0';
    return static_cast<std::uint16_t>(n);
}

std::uint16_t FindListItem(Platform& p, const std::uint8_t* record, const char* text) {
    const auto l = ListOfRecord(p, record);
    if (!l || text == nullptr) return 0;
    // 0 means no match, the same answer as for an unknown list or null text.
    return static_cast<std::uint16_t>(Find(*l.part, text));
}

}  // namespace

void RegisterListOps(OpTable& t) {
    t.Add<op::GetListHandle>(PartHandle<List>);
    t.Add<op::GetListRecord>(PartRecord<List>);
    t.Add<op::GetListSelection>(GetListSelection);
    t.Add<op::SetListItems>(SetListItems);
    t.Add<op::DrawList>(DrawList);
    t.Add<op::SelectListItem>(SelectListItem);
    t.Add<op::GetListItemText>(GetListItemText);
    t.Add<op::FindListItem>(FindListItem);
}

}  // namespace stylink
