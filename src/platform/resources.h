// The resource file, resources, strings and fonts.
#pragma once

#include "src/platform/binding.h"

inline void OpenResourceFile(const char* path, u16* error) { Call(0x52, path, error); }
