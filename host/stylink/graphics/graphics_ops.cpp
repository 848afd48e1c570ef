/*
 * Fills one OpTable with the whole graphics family by calling each group's registration in turn.
 */
#include "host/stylink/families.h"
#include "host/stylink/graphics/ops.h"

namespace stylink {

void RegisterGraphicsOps(OpTable& t) {
    RegisterPortOps(t);
    RegisterScreenBitsOps(t);
    RegisterBitmapTurnOps(t);
    RegisterPenOps(t);
    RegisterDrawingOps(t);
    RegisterRectOps(t);
}

}  // namespace stylink
