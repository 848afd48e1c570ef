/*
 * Fills an operation table with the font, font loading, caret and pointer operations.
 */
#include "host/stylink/families.h"
#include "host/stylink/text/ops.h"

namespace stylink {

void RegisterTextOps(OpTable& t) {
    RegisterFontOps(t);
    RegisterLoadFontOps(t);
    RegisterCaretOps(t);
    RegisterPointerOps(t);
}

}  // namespace stylink
