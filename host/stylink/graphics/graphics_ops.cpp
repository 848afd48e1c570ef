#include "host/stylink/families.h"

namespace stylink {

void RegisterGraphicsOps(OpTable&) {}

}  // namespace stylink
