// Pending changes, commit and undo.
#pragma once

#include "src/platform/types.h"

// Whether the picture has changes that were not saved.
bool IsModified();
