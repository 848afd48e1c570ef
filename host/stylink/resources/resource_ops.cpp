// The resource file, resources, strings and fonts.
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

// No resource file can be read yet.
void OpenResourceFile(Platform&, const char*, std::uint16_t* error) { *error = kErrNoResourceFile; }

}  // namespace

void RegisterResourceOps(OpTable& t) { t.Add(0x52, OpenResourceFile); }

}  // namespace stylink
