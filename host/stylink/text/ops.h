// The text family's operations, registered by group.
#pragma once

namespace stylink {

class OpTable;

void RegisterFontOps(OpTable& table);      // SetFont, metrics, drawing text
void RegisterLoadFontOps(OpTable& table);  // LoadFont
void RegisterCaretOps(OpTable& table);     // the caret
void RegisterPointerOps(OpTable& table);   // SetPointerShape

}  // namespace stylink
