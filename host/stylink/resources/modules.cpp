#include "host/stylink/resources/modules.h"

namespace stylink {

// No module can be loaded yet, so no pointer is a module's entry.
bool FreeModuleAt(Platform&, const void*) { return false; }

}  // namespace stylink
