#include "host/stylink/families.h"

namespace stylink {

void RegisterTextOps(OpTable&) {}

}  // namespace stylink
