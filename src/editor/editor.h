// The canvas editor's state for the whole run.
#pragma once

#include "src/platform/types.h"

struct EditorState {
    bool modified = false;  // the picture has changes that were not saved
};
extern EditorState editor;
