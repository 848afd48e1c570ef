// Code modules of the resource file. A module is loaded for one call (the file
// dialog) or runs inside platform calls (controls); FreeBlock of its entry
// releases it.
#pragma once

#include "src/platform/binding.h"

// The entry of the file-selection module: result (80 bytes), title, start value,
// filter, error. Returns 1 when a file was chosen and its path stands in result.
using SelectFileEntry = u8 (*)(char* result, const char* title, const char* initialName, const char* filter,
                               u16* error);
// The entry of a control module: message (0 draw, 1 update, 2 grey out, 3
// event), the platform's control record, the event record, error. Returns 1 when
// the message was handled.
using ControlModuleEntry = u8 (*)(u16 message, u8* control, u8* event, u16* error);

// Loads type-1 resource `id`; `unused` receives a value the program never reads.
// The result is the module's entry, or null with the error code set.
inline void* LoadModule(u16 id, u16* unused, u16* error) { return Call<op::LoadModule>(id, unused, error); }
