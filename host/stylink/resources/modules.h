// Code modules loaded from the resource file.
#pragma once

namespace stylink {

struct Platform;

// Unloads the module whose entry point is `entry`; false when `entry` is none.
bool FreeModuleAt(Platform& platform, const void* entry);

}  // namespace stylink
