// List boxes of open forms. Items are numbered from 1.
#pragma once

#include "src/platform/binding.h"

inline u16 GetListHandle(u16 window, u16 id) { return Call<op::GetListHandle>(window, id); }
inline u8* GetListRecord(u16 window, u16 handle) { return Call<op::GetListRecord>(window, handle); }
// The selected item, or 0.
inline u16 GetListSelection(u8* list) { return Call<op::GetListSelection>(list); }
// Replaces the items: each ended by '|'. Nothing is selected afterwards.
inline void SetListItems(u8* list, const char* items, u16* error) { Call<op::SetListItems>(list, items, error); }
inline void DrawList(u8* list) { Call<op::DrawList>(list); }
// Selects item `index` (0: none) and scrolls it into view; not drawn (DrawList).
inline void SelectListItem(u8* list, u16 index) { Call<op::SelectListItem>(list, index); }
// Copies item `index`, NUL-terminated and cut to size - 1, into buffer; returns
// its length, 0 for no such item.
inline u16 GetListItemText(u8* list, u16 index, char* buffer, u16 size) {
    return Call<op::GetListItemText>(list, index, buffer, size);
}
// The first item equal to `text`, or 0.
inline u16 FindListItem(u8* list, const char* text) { return Call<op::FindListItem>(list, text); }
