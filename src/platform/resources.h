// The resource file, resources, strings and fonts.
#pragma once

#include "src/platform/binding.h"

// Opens `path` (a host path when it starts with '/', else a DOS path) as the
// resource file.
inline void OpenResourceFile(const char* path, u16* error) { Call<op::OpenResourceFile>(path, error); }
// A far pointer to a copy of resource `id` that stays valid for the run; null
// with a non-zero error when the id is not in the resource file. *unused
// receives a word the program never reads.
inline void* LoadResource(u16 id, u16* unused, u16* error) { return Call<op::LoadResource>(id, unused, error); }
// String `index` (from 1) of a loaded string set: a far pointer to its
// NUL-terminated text, and its length in *length.
inline const char* GetString(const void* stringSet, u16 index, u16* length, u16* error) {
    return Call<op::GetString>(stringSet, index, length, error);
}
