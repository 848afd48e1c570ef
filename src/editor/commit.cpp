#include "src/editor/commit.h"

#include "src/editor/editor.h"

bool IsModified() { return editor.modified; }
